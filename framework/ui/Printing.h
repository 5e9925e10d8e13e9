#pragma once
// A printer page (or a PDF file's page) as the framework's drawing context.

#include "ui/QtBridge.h"

#include <QPainter>
#include <memory>

class QPagedPaintDevice;

namespace qtui {

// Points (1/72 inch) with the origin at the page's printable top left. The painter works in
// device units; `Scale` is device units per point.
class PageGraphics final : public Graphics {
public:
    explicit PageGraphics(std::unique_ptr<QPagedPaintDevice> device);
    ~PageGraphics() override;

    double PageWidth() const override;
    void NextPage() override;

    double Scale() const;
    QPainter& Painter() { return painter_; }
    QPaintDevice* Device() const;

private:
    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
};

} // namespace qtui
