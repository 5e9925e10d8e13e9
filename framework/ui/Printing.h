#pragma once
// A printer page (or a PDF file's page) as the framework's drawing context.

#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>

#include "ui/QtBridge.h"

namespace qtui {

// Points (1/72 inch) with the origin at the page's printable top left. The painter works in
// device units; `Scale` is device units per point.
class PageGraphics final : public Graphics {
public:
    explicit PageGraphics(std::unique_ptr<QPagedPaintDevice> device);
    ~PageGraphics() override;

    double PageWidth() const override { return device_->width() / Scale(); }
    void NextPage() override;

    double Scale() const { return device_->logicalDpiX() / 72.0; }
    QPainter& Painter() { return painter_; }
    QPaintDevice* Device() const { return device_.get(); }

private:
    std::unique_ptr<QPagedPaintDevice> device_;
    QPainter painter_;
};

} // namespace qtui
