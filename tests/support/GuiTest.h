#pragma once
// What the GUI tests of the framework and of the program share: a toolkit that records what a test
// cannot click, a PDF file to print on, letting queued work happen, bringing a window forward, and
// the menu bar a window shows. Their common entry, GuiTestMain.cpp, starts the framework as the
// program does.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/QtBridge.h"
#include "ui/TestSeam.h"

class QMenuBar;

// The real toolkit, but it answers every message box and records it, counts beeps, answers
// the print dialog with `answer`'s page, or with a cancel while there is none, and records the
// calls asked for later, which the test makes or drops.
class RecordingToolkit : public QtToolkit {
public:
    void MessageBox(std::string_view text) override { messages.emplace_back(text); }
    void Beep() override { ++beeps; }
    Ref<Graphics> PrinterDialog() override {
        ++dialogs;
        return answer ? answer() : nullptr;
    }
    void CallLater(std::int64_t afterMs, std::function<void()> action) override {
        later.push_back({afterMs, std::move(action)});
    }

    std::vector<std::string> messages;
    struct LaterCall {
        std::int64_t afterMs;
        std::function<void()> action;
    };
    std::vector<LaterCall> later;
    int beeps = 0;
    int dialogs = 0;
    std::function<Ref<Graphics>()> answer; // nil: the user cancels
};

// A drawing context that writes pages to the PDF file `path` (US Letter, half-inch margins;
// points, origin at the top left inside the margins), to hand out as the print dialog's answer.
// The file is complete once the last reference to the context is gone.
Ref<Graphics> NewPdfGraphics(std::string_view path);

// Lets queued work happen: coalesced texts, showing and hiding windows, activation.
void Settle(int rounds = 3);
// Shows the window and waits until it is the active one, as when the user brings it forward.
bool ShowAndActivate(const Ref<Window>& window);
// The menu bar the window shows, or nullptr while it shows none.
QMenuBar* ShownMenuBar(const Window& window);
