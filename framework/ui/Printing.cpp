// Printing: a page's drawing context in points, and a text area's text drawn block by block.

#include "ui/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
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

double PageGraphics::Scale() const {
    return device_->logicalDpiX() / 72.0;
}
double PageGraphics::PageWidth() const {
    return device_->width() / Scale();
}
double PageGraphics::PageHeight() const {
    return device_->height() / Scale();
}

QPaintDevice* PageGraphics::Device() const {
    return device_.get();
}

void PageGraphics::NextPage() {
    CheckMainThread("NextPage");
    device_->newPage();
}

namespace {

// The area's text laid out once, at the device's resolution so that fonts keep their point
// sizes; each block draws the whole lines that fit below where the last one stopped.
class TextBlockPrinter final : public StyledTextPrinter {
public:
    TextBlockPrinter(const TextArea& area, Ref<PageGraphics> page, std::int64_t width)
        : page_(std::move(page)) {
        document_.documentLayout()->setPaintDevice(page_->Device());
        document_.setDocumentMargin(0);
        document_.setDefaultFont(FontOf(area, FontMedium::Paper));
        document_.setPlainText(ToDisplayText(area.Text()));
        const std::string& text = area.Text();
        QTextCursor all(&document_);
        all.select(QTextCursor::Document);
        QTextCharFormat colour;
        colour.setForeground(ToQColor(area.TextColor()));
        all.mergeCharFormat(colour);
        if (area.AllowStyledText()) {
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            const int end = std::max(0, document_.characterCount() - 1);
            for (const TextArea::StyleRun& run : area.BoldRuns()) {
                if (!run.bold || run.length <= 0) continue;
                QTextCursor c(&document_);
                c.setPosition(std::min(end, DisplayPosition(text, run.start)));
                c.setPosition(std::min(end, DisplayPosition(text, run.start + run.length)),
                              QTextCursor::KeepAnchor);
                c.mergeCharFormat(bold);
            }
        }
        document_.setTextWidth(std::max<double>(1.0, static_cast<double>(width) * page_->Scale()));
        (void)document_.documentLayout()->documentSize(); // lays it out
    }

    void DrawBlock(double x, double y, double height) override {
        CheckMainThread("DrawBlock");
        if (eof_) return;
        const double scale = page_->Scale();
        const double limit = position_ + std::max(0.0, height) * scale;
        double cut = position_;
        bool more = false;
        for (QTextBlock block = document_.begin(); block.isValid() && !more; block = block.next()) {
            const QTextLayout* layout = block.layout();
            const double top = document_.documentLayout()->blockBoundingRect(block).top();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const double bottom = top + line.y() + line.height();
                if (bottom <= position_ + 0.5) continue; // drawn by an earlier block
                if (bottom <= limit + 0.5) {
                    cut = bottom;
                    continue;
                }
                // The first line that does not fit ends the block; one taller than a whole
                // block is cut at its height, so that blocks always advance.
                if (cut == position_) cut = limit > position_ ? limit : bottom;
                more = true;
                break;
            }
        }
        // Lines outside the block must not be drawn at all, not merely clipped: a clipped line
        // would still be text in a PDF. The layout skips lines that miss ctx.clip.
        QPainter& painter = page_->Painter();
        painter.save();
        painter.translate(x * scale, y * scale - position_);
        const QRectF block(0, position_, document_.textWidth(), cut - position_);
        painter.setClipRect(block);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = block.adjusted(0, 0.5, 0, -0.5);
        document_.documentLayout()->draw(&painter, context);
        painter.restore();
        position_ = cut;
        eof_ = !more;
    }

    bool Eof() const override { return eof_; }

private:
    Ref<PageGraphics> page_; // keeps the page open while blocks are drawn onto it
    QTextDocument document_;
    double position_ = 0; // document coordinates of the first line not drawn yet
    bool eof_ = false;
};

} // namespace

Ref<StyledTextPrinter> MakeStyledTextPrinter(TextArea& area, const Ref<Graphics>& context,
                                             std::int64_t width) {
    auto page = std::dynamic_pointer_cast<PageGraphics>(context);
    if (!page)
        throw UnsupportedFormatException(
            "styledTextPrinter needs a printer page from OpenPrinterDialog");
    return std::make_shared<TextBlockPrinter>(area, std::move(page), width);
}

} // namespace qtui

Ref<Graphics> NewPdfGraphics(std::string_view path) {
    CheckMainThread("NewPdfGraphics");
    if (!qtui::QtAlive()) throw RuntimeException("NewPdfGraphics needs the framework running");
    auto writer = std::make_unique<QPdfWriter>(
        QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    writer->setPageSize(QPageSize(QPageSize::Letter));
    writer->setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    writer->setCreator(QStringLiteral("Corvessa"));
    auto page = std::make_shared<qtui::PageGraphics>(std::move(writer));
    if (!page->Painter().isActive())
        throw RuntimeException("cannot write the PDF file \"" + std::string(path) + "\"");
    return page;
}
