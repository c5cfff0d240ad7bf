/*
 * Builds a fixed-size preview window. Its page picture, a QImage, is drawn by DrawPaperPicture and
 * shown through PagePictureBox inside a frame, and a vertical scroll bar moves the picture rather
 * than redrawing it. Geometry is kept in twips and turned into pixels by px at the screen's
 * logical vertical DPI; the scroll bar's values are twips as well. Preview and PrintF both call
 * DrawDataPage with the page ratio from SetupPageScale, once into the picture and once through
 * PrintDocument onto the default printer.
 */
#include "frmPreview.h"
#include "Printers.h"
#include "engine/PrintScript.h"

#include "common/UserDialogs.h"
#include "common/WidgetRules.h"

#include <QPaintEvent>
#include <QShowEvent>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QScrollBar>
#include <algorithm>

namespace print {

namespace {

// Holds the drawn page and shows white where it has grown beyond it.
class PagePictureBox : public QWidget {
public:
    PagePictureBox(const QImage &image, QWidget *parent) : QWidget(parent), m_image(image)
    {
        // The paint event covers every pixel, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::white);
        p.drawImage(0, 0, m_image);
    }

private:
    // This refers to frmPreview's m_image, so pictures that Preview assigns later are shown
    // without being handed over again.
    const QImage &m_image;
};

constexpr int kPictureLeft = -30, kPictureWidth = 9015, kPictureHeight = 8025;
constexpr int kFrameWidth = 9015, kFrameHeight = 7965;

} // namespace

frmPreview::frmPreview(DataPageLayout layout, Printers &printers, UserDialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_layout(std::move(layout)), m_printers(printers), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("printVIEW"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(9285), px(7980));

    Picture2 = new QWidget(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(0, 0, px(kFrameWidth), px(kFrameHeight));
    m_image = QImage(px(kPictureWidth), px(kPictureHeight), QImage::Format_RGB32);
    m_image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    m_image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    m_image.fill(Qt::white);
    Picture1 = new PagePictureBox(m_image, Picture2);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    m_pictureHeight = kPictureHeight;
    Picture1->setGeometry(px(kPictureLeft), 0, px(kPictureWidth), px(kPictureHeight));

    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(px(9030), 0, px(255), px(kFrameHeight));
    VScroll1->setRange(0, 0);
    VScroll1->setSingleStep(150);
    VScroll1->setPageStep(1500);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmPreview::VScroll1_Change);
}

// Opened over its editing window, wholly on that window's screen.
void frmPreview::showEvent(QShowEvent *e)
{
    // Placed only on the first show the program asks for; shows from the window system, such as a
    // restore, do not move it again.
    if (!m_placed && !e->spontaneous()) {
        PlaceOver(this, parentWidget());
        m_placed = true;
    }
    QWidget::showEvent(e);
}

// At 96 dpi, 9015 twips is 601 pixels.
int frmPreview::px(double twips) const { return qRound(twips * logicalDpiY() / 1440.0); }

QString frmPreview::text(const QString &variable) const
{
    // The setting's index picks the text, and the first match wins. An index past data.texts gives
    // an empty string, as does an unknown name.
    for (int i = 0; i < m_layout.settings.size(); ++i)
        if (m_layout.settings.at(i).variable == variable)
            return data.texts.value(i);
    return QString();
}

// Page ratio between the picture and the printer's paper (A4 without a printer).
double frmPreview::SetupPageScale() const
{
    // Both sizes are in inches: the printer's page converted from twips, and the picture from its
    // laid-out pixels.
    const QSizeF page = m_printers.pageSizeTwips() / 1440.0;
    // The picture as laid out: what scrolling adds to it does not change the page.
    const QSizeF picture(px(kPictureWidth) / double(logicalDpiX()), px(kPictureHeight) / double(logicalDpiY()));
    return PageRatio(picture, page);
}

// The page as it prints, fonts and places alike, scaled as one picture to
// the picture's width; the scroll bar reaches its foot.
void frmPreview::Preview()
{
    const double ratio = SetupPageScale();
    const Sheet sheet = SheetOf(PrinterPageLayout(m_printers));
    const int width = px(kPictureWidth);
    // The height follows the paper's proportions at the fixed width; A4 on 601 pixels gives about
    // 850.
    const int height = sheet.paper.isEmpty() ? px(kPictureHeight)
                                             : qRound(width * sheet.paper.height() / sheet.paper.width());
    m_image = QImage(width, height, QImage::Format_RGB32);
    DrawPaperPicture(m_image, sheet, [&](PaintTarget &target, double smallest) {
        DrawDataPage(target, m_layout, data, ratio, false, target.scale().size(), smallest);
    });
    // Converted back to twips for the scroll arithmetic: 850 pixels at 96 dpi is 12750 twips,
    // which gives a scroll range of 12750 - 7965 = 4785.
    m_pictureHeight = height * 1440.0 / logicalDpiY();
    {
        // setRange may clamp the value and emit valueChanged; signals are blocked here so the
        // picture is repositioned once, just below, with the new height.
        const QSignalBlocker block(VScroll1);
        VScroll1->setRange(0, std::max(0, int(m_pictureHeight) - kFrameHeight));
    }
    VScroll1_Change(VScroll1->value());
    Picture1->update();
}

bool frmPreview::PrintF()
{
    const auto printer = m_printers.defaultPrinter();
    bool printed = false;
    if (!printer) {
        m_dialogs.message(this, NoPrinterText(m_printers), QStringLiteral("Error"), UserDialogs::Icon::Critical);
    } else {
        const double ratio = SetupPageScale();
        printed = PrintDocument(m_printers, *printer, jobTitle, m_dialogs, this,
                                [&](PaintTarget &target, double smallest) {
                                    DrawDataPage(target, m_layout, data, ratio, true, target.scale().size(), smallest);
                                });
    }
    // The window closes whether or not the job was sent.
    close();
    return printed;
}

// The picture moves; it is not drawn again.
void frmPreview::VScroll1_Change(int value)
{
    // The value is in twips, and the picture's top moves up by that amount.
    m_pictureTop = -value;
    Picture1->setGeometry(px(kPictureLeft), px(m_pictureTop), px(kPictureWidth), px(m_pictureHeight));
}

} // namespace print
