// Printing: a page's drawing context in points, and a text area's text drawn block by block.

#include "ui/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace qtui {

PageGraphics::PageGraphics(std::unique_ptr<QPagedPaintDevice> device) : device_(std::move(device)) {
    painter_.begin(device_.get());
}

PageGraphics::~PageGraphics() {
    if (painter_.isActive()) painter_.end(); // finishes the document
}

void PageGraphics::NextPage() {
    CheckMainThread("NextPage");
    device_->newPage();
}

namespace {

// The area's text laid out once, at the device's resolution so that fonts keep their point
// sizes; each block draws the whole lines that fit below where the last one stopped.
//
// Lines are drawn one by one, never the whole document under a clip: a clipped line is hidden
// on paper but stays in a PDF as text, where extraction, search and screen readers find it.
class TextBlockPrinter final : public StyledTextPrinter {
public:
    TextBlockPrinter(const TextArea& area, Ref<PageGraphics> page, std::int64_t width)
        : page_(std::move(page)), colour_(ToQColor(area.TextColor())) {
        document_.documentLayout()->setPaintDevice(page_->Device());
        document_.setDocumentMargin(0);
        document_.setDefaultFont(FontOf(area, FontMedium::Paper));
        // Nothing is clipped, so nothing may run past the width: a long word is broken too.
        QTextOption option = document_.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document_.setDefaultTextOption(option);
        document_.setPlainText(ToDisplayText(area.Text()));
        QTextCursor all(&document_);
        all.select(QTextCursor::Document);
        QTextCharFormat colour;
        colour.setForeground(colour_);
        all.mergeCharFormat(colour);
        ApplyBoldRuns(document_, area);
        document_.setTextWidth(std::max<double>(1.0, static_cast<double>(width) * page_->Scale()));
        (void)document_.documentLayout()->documentSize(); // lays it out
        block_ = document_.begin();
        SkipLineless();
    }

    void DrawBlock(double x, double y, double height) override {
        CheckMainThread("DrawBlock");
        if (Eof()) return;
        const double scale = page_->Scale();
        const double room = std::max(0.0, height) * scale;
        const double origin = LineTop(); // document coordinates of the block's top
        QPainter& painter = page_->Painter();
        painter.save();
        painter.setPen(colour_);
        painter.translate(x * scale, y * scale - origin);
        // The first line is drawn whole even when it is taller than the block, so that every
        // block advances; after it, a line that would end below the block waits for the next.
        for (bool first = true; !Eof(); first = false) {
            const QTextLayout* layout = block_.layout();
            const QTextLine line = layout->lineAt(line_);
            if (!first && LineTop() + line.height() - origin > room + kSlack * scale) break;
            line.draw(&painter, layout->position());
            Advance();
        }
        painter.restore();
    }

    bool Eof() const override { return !block_.isValid(); }

private:
    // Rounding in the layout's arithmetic, in points: a line that ends within it still fits.
    static constexpr double kSlack = 0.001;

    double LineTop() const {
        const QTextLayout* layout = block_.layout();
        return layout->position().y() + layout->lineAt(line_).y();
    }
    void Advance() {
        if (++line_ < block_.layout()->lineCount()) return;
        block_ = block_.next();
        SkipLineless();
    }
    // Moves to the next block that has a line to draw (an empty paragraph has one).
    void SkipLineless() {
        line_ = 0;
        while (block_.isValid() && (!block_.layout() || block_.layout()->lineCount() == 0))
            block_ = block_.next();
    }

    Ref<PageGraphics> page_; // keeps the page open while blocks are drawn onto it
    QColor colour_;
    QTextDocument document_;
    QTextBlock block_; // the first line not drawn yet: its paragraph, invalid once all are drawn
    int line_ = 0;     // and its index in that paragraph's layout
};

} // namespace

} // namespace qtui

Ref<StyledTextPrinter> QtToolkit::NewStyledTextPrinter(TextArea& area, const Ref<Graphics>& context,
                                                       std::int64_t width) {
    auto page = std::dynamic_pointer_cast<qtui::PageGraphics>(context);
    if (!page)
        throw UnsupportedFormatException(
            "styledTextPrinter needs a printer page from OpenPrinterDialog");
    return std::make_shared<qtui::TextBlockPrinter>(area, std::move(page), width);
}
