/*
 * Shows one page of a print script in a zoomable, scrollable preview window and prints the
 * script's first page. PrnPrv builds a button bar, zoom and page lists, a grey view that clips a
 * PagePicture, two scroll bars and a status bar. Form_Load records the paper at load time.
 * MostraPagina sizes the picture from the zoom and that paper, then RenderPreviewPage rereads the
 * script, moves the picture by the scroll values (counted in page twips) and sets the scroll
 * ranges again. PagePicture keeps its drawing in an image and draws it again only when its size or
 * its inputs change.
 */
#include "PrnPrv.h"
#include "Printers.h"

#include "common/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace print {

namespace {

// zoom() reads the current entry with toInt, so each entry must be a plain integer; zooming in and
// out steps through the entries by index.
const QStringList kZooms{"25", "50", "75", "100", "125", "150", "175", "200"};
// 12 points at 20 twips per point gives 240 twips.
constexpr int kArrowStepTwips = 240; // a line of 12-point text

// Restores the cursor when the scope ends, on early returns too.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

PagePicture::PagePicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Prv"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // paintEvent copies the stored image over every exposed pixel, so Qt does not need to erase
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PagePicture::paintPage(PaintTarget &target) const
{
    // Target coordinates become page twips; fonts take fontRatio, unlike the on-screen picture.
    target.setScale(QRectF(QPointF(0, 0), scaleSize));
    drawContent(target, fontRatio);
}

void PagePicture::drawContent(PaintTarget &target, double ratio) const
{
    // cleared wins over failure and script, and leaves only the white background.
    if (cleared)
        return;
    if (!failure.isEmpty()) {
        // 567 twips is about 1 cm from the page's top-left corner.
        target.drawText({567, 567}, failure, {QStringLiteral("Arial"), 10 * ratio, true});
        return;
    }
    RenderScriptPage(script, wantedPage, target, ratio);
}

PagePicture::Drawing PagePicture::drawing() const
{
    // Everything the stored image depends on; fontRatio is left out because the on-screen drawing
    // always uses ratio 1.0.
    return {size(), scaleSize, unprintable, cleared, script, wantedPage, failure};
}

// The page is drawn as the printer draws it, placed on the sheet as on
// paper and in its fonts, and the sheet is scaled to the picture as a whole.
void PagePicture::paintEvent(QPaintEvent *e)
{
    Drawing now = drawing();
    // A repaint after scrolling only copies the image; the page is drawn again only on a new size
    // or new inputs, and Script is compared through the defaulted equality.
    if (m_image.size() != size() || !(now == m_drawn)) {
        m_image = QImage(size(), QImage::Format_RGB32);
        DrawPaperPicture(m_image, Sheet::withMargins(scaleSize, unprintable),
                         [&](PaintTarget &target, double) { drawContent(target, 1.0); });
        m_drawn = std::move(now);
    }
    QPainter painter(this);
    painter.drawImage(e->rect(), m_image, e->rect());
}

void PageScrollBar::wheelEvent(QWheelEvent *e)
{
    // The step is swapped to wheelStep only while the base class handles the wheel. The blockers
    // stop the swap from sending signals, but the wheel's own value change still reaches
    // SistemaHBAR or SistemaVBAR.
    const int arrowStep = singleStep();
    {
        const QSignalBlocker block(this);
        setSingleStep(wheelStep);
    }
    QScrollBar::wheelEvent(e);
    const QSignalBlocker block(this);
    setSingleStep(arrowStep);
}

PrnPrv::PrnPrv(QString scriptPath, Printers &printers, UserDialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_scriptPath(std::move(scriptPath)), m_printers(printers), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("PrnPrv"));
    setWindowTitle(QStringLiteral("Preview"));
    setAttribute(Qt::WA_DeleteOnClose);

    bBar = new QWidget(this);
    bBar->setObjectName(QStringLiteral("bBar"));
    auto *buttons = new QHBoxLayout(bBar);
    buttons->setContentsMargins(4, 2, 4, 2);
    // Eleven slots, so button indices 0 to 10 can be stored directly; slots 3 and 5 to 9 stay
    // null, and Form_Resize reads Cmd[0].
    Cmd.resize(11);
    buttons->addWidget(button(0, QStringLiteral("Reset"), QStringLiteral("refresh (CR)")));
    buttons->addWidget(button(1, QStringLiteral("Zoom in"), QStringLiteral("zoom in (+)")));
    buttons->addWidget(button(2, QStringLiteral("Zoom out"), QStringLiteral("zoom out (-)")));
    zVal = new QComboBox(bBar);
    zVal->setObjectName(QStringLiteral("zVal"));
    zVal->addItems(kZooms);
    zVal->setToolTip(QStringLiteral("zoom factor"));
    buttons->addWidget(zVal);
    ePag = new QComboBox(bBar);
    ePag->setObjectName(QStringLiteral("ePag"));
    ePag->setToolTip(QStringLiteral("select (selected) page"));
    ePag->setMinimumContentsLength(3);
    buttons->addWidget(ePag);
    buttons->addWidget(button(4, QStringLiteral("Print"), QStringLiteral("select printer")));
    Command3 = new QPushButton(QStringLiteral("Imposta B5"), bBar);
    Command3->setObjectName(QStringLiteral("Command3"));
    connect(Command3, &QPushButton::clicked, this, &PrnPrv::Command3_Click);
    buttons->addWidget(Command3);
    buttons->addWidget(button(10, QStringLiteral("Exit"), QStringLiteral("close")));
    buttons->addStretch();

    m_view = new QWidget(this);
    m_view->setObjectName(QStringLiteral("pageView"));
    m_view->setAutoFillBackground(true);
    QPalette grey = m_view->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    m_view->setPalette(grey);
    // As a child of m_view the picture is clipped by it; moving it to negative positions scrolls
    // it.
    Prv = new PagePicture(m_view);
    // Filtering both widgets sends the wheel to the scroll bars whether it is over the grey area
    // or over the page.
    m_view->installEventFilter(this);
    Prv->installEventFilter(this);

    hBar = new PageScrollBar(Qt::Horizontal, this);
    hBar->setObjectName(QStringLiteral("hBar"));
    vBar = new PageScrollBar(Qt::Vertical, this);
    vBar->setObjectName(QStringLiteral("vBar"));
    connect(hBar, &QScrollBar::valueChanged, this, &PrnPrv::SistemaHBAR);
    connect(vBar, &QScrollBar::valueChanged, this, &PrnPrv::SistemaVBAR);

    sBar = new QWidget(this);
    sBar->setObjectName(QStringLiteral("sBar"));
    auto *status = new QHBoxLayout(sBar);
    status->setContentsMargins(6, 2, 6, 2);
    const auto label = [&](const QString &name, const QString &text) {
        auto *l = new QLabel(text, sBar);
        l->setObjectName(name);
        status->addWidget(l);
        return l;
    };
    label(QStringLiteral("Label1"), QStringLiteral("page:"));
    aPag = label(QStringLiteral("aPag"), QString());
    label(QStringLiteral("Label3"), QStringLiteral("of"));
    tPag = label(QStringLiteral("tPag"), QString());
    label(QStringLiteral("Label5"), QStringLiteral("zoom:"));
    zPag = label(QStringLiteral("zPag"), QString());
    status->addStretch();

    // Has to run last, because it reads zVal and Prv and lays out all the bars.
    Form_Load();
}

QPushButton *PrnPrv::button(int index, const QString &text, const QString &tip)
{
    auto *b = new QPushButton(text, bBar);
    b->setObjectName(QStringLiteral("Cmd%1").arg(index));
    b->setToolTip(tip);
    connect(b, &QPushButton::clicked, this, [this, index] { Cmd_Click(index); });
    Cmd[index] = b;
    return b;
}

void PrnPrv::Form_Load()
{
    // The screen of the window it opens from.
    const QScreen *on = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // 1280 x 1024 is used only when no screen is found.
    const QRect screen = on ? on->availableGeometry() : QRect(0, 0, 1280, 1024);
    // The window takes 90% of the available area, centred on it.
    resize(screen.width() * 9 / 10, screen.height() * 9 / 10);
    move(screen.center() - rect().center());
    zVal->setCurrentIndex(int(kZooms.indexOf(QStringLiteral("100"))));
    const QPageLayout layout = PrinterPageLayout(m_printers);
    const Sheet sheet = SheetOf(layout);
    // The script's own A4 page where the printer has A4 paper.
    m_paper = layout.pageSize().id() == QPageSize::A4 && layout.orientation() == QPageLayout::Portrait
        ? QSizeF(kA4WidthTwips, kA4HeightTwips)
        : sheet.paper;
    // Margins run from each paper edge to the printable rectangle. For example, paper 11906 twips
    // wide with a printable right edge at 11340 gives a right margin of 566. When m_paper is the
    // script's A4 size, the right and bottom margins are measured against that size.
    const QRectF printable = sheet.printable;
    m_unprintable = QMarginsF(printable.left(), printable.top(), m_paper.width() - printable.right(),
                              m_paper.height() - printable.bottom());
    // Stays blank until MostraPagina runs, which the first WindowActivate triggers.
    Prv->cleared = true;
    Form_Resize();
}

bool PrnPrv::event(QEvent *e)
{
    // Each activation runs MostraPagina again: the scroll goes back to the top-left and the script
    // is read again.
    if (e->type() == QEvent::WindowActivate)
        MostraPagina();
    return QWidget::event(e);
}

// The wheel over the page moves the scroll bars.
bool PrnPrv::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Wheel && (watched == m_view || watched == Prv)) {
        auto *wheel = static_cast<QWheelEvent *>(e);
        // Horizontal wheel movement, or any wheel with Shift held, goes to the horizontal bar.
        const bool sideways = wheel->angleDelta().x() != 0 || (wheel->modifiers() & Qt::ShiftModifier);
        QApplication::sendEvent(sideways ? hBar : vBar, wheel);
        // The event is consumed, so the view does not also handle it.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void PrnPrv::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    Form_Resize();
}

void PrnPrv::Form_Resize()
{
    // Below this size some bar geometries would become negative.
    if (width() <= 66 || height() <= 66)
        return;
    // The extra 4 covers the layout's top and bottom margins of 2.
    const int barHeight = Cmd[0]->sizeHint().height() + 4;
    const int statusHeight = sBar->sizeHint().height();
    const int scroll = vBar->sizeHint().width();
    bBar->setGeometry(0, 0, width(), barHeight);
    sBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    hBar->setGeometry(0, height() - statusHeight - scroll, width() - scroll, scroll);
    vBar->setGeometry(width() - scroll, barHeight, scroll, height() - statusHeight - scroll - barHeight);
    m_view->setGeometry(0, barHeight, width() - scroll, height() - statusHeight - scroll - barHeight);
}

// Text that is not a number gives 0, which makes the picture 0 x 0.
int PrnPrv::zoom() const { return zVal->currentText().toInt(); }

void PrnPrv::MostraPagina()
{
    const double z = zoom() / 100.0;
    const double pxPerTwip = logicalDpiX() / 1440.0;
    // The default printer's paper; A4 without a printer.
    Prv->resize(qRound(z * m_paper.width() * pxPerTwip), qRound(z * m_paper.height() * logicalDpiY() / 1440.0));
    Prv->scaleSize = m_paper;
    Prv->unprintable = m_unprintable;
    Prv->fontRatio = z;
    Prv->cleared = false;
    {
        // With the bars blocked, setValue(0) does not start renders of its own; the page is
        // rendered only once, below.
        const QSignalBlocker h(hBar), v(vBar);
        hBar->setValue(0);
        vBar->setValue(0);
    }
    RenderPreviewPage(0, 0);
}

void PrnPrv::RenderPreviewPage(int scrollX, int scrollY)
{
    WaitCursor wait;
    Prv->wantedPage = ePag->currentText().toInt();
    // The script file is read again on every render, every scroll step included.
    auto script = ReadScript(m_scriptPath);
    Prv->script = script ? *script : Script();
    Prv->failure = script ? QString() : script.error();
    Prv->cleared = false;
    // The scroll bars count in twips of the page, so an arrow step moves the
    // page by the same stretch of paper at every zoom.
    const double twipsPerPixelX = Prv->scaleSize.width() / std::max(1, Prv->width());
    const double twipsPerPixelY = Prv->scaleSize.height() / std::max(1, Prv->height());
    Prv->move(-qRound(scrollX / twipsPerPixelX), -qRound(scrollY / twipsPerPixelY));
    Prv->update();

    // An arrow steps a line of text, a click beside the slider a screen.
    const auto range = [](QScrollBar *bar, int picture, int visible, double twipsPerPixel) {
        const QSignalBlocker block(bar);
        if (picture > visible) {
            // The maximum is the hidden part in twips: a 794-pixel picture in a 600-pixel view
            // gives about 194 * 15 = 2910.
            bar->setRange(0, int((picture - visible) * twipsPerPixel));
            bar->setSingleStep(kArrowStepTwips);
            bar->setPageStep(std::max(1, int(visible * twipsPerPixel)));
        } else {
            // When the page fits, the bar cannot move.
            bar->setRange(0, 0);
        }
    };
    range(hBar, Prv->width(), m_view->width(), twipsPerPixelX);
    range(vBar, Prv->height(), m_view->height(), twipsPerPixelY);
    UpdatePageLabels();
}

// Both slots read both bars, because a render needs both offsets.
void PrnPrv::SistemaHBAR() { RenderPreviewPage(hBar->value(), vBar->value()); }
void PrnPrv::SistemaVBAR() { RenderPreviewPage(hBar->value(), vBar->value()); }

void PrnPrv::UpdatePageLabels()
{
    aPag->setText(ePag->currentText());
    tPag->setText(QString::number(ePag->count()));
    zPag->setText(zVal->currentText() + QLatin1Char('%'));
}

void PrnPrv::ResetPageList()
{
    ePag->clear();
    ePag->addItem(QStringLiteral("1"));
    ePag->setCurrentIndex(0);
}

void PrnPrv::Cmd_Click(int index)
{
    switch (index) {
    case 0:
        MostraPagina();
        break;
    case 1:
        // Zooming in stops at the last entry and zooming out at the first, with no render at
        // either end.
        if (zVal->currentIndex() < zVal->count() - 1) {
            zVal->setCurrentIndex(zVal->currentIndex() + 1);
            MostraPagina();
        }
        break;
    case 2:
        if (zVal->currentIndex() > 0) {
            zVal->setCurrentIndex(zVal->currentIndex() - 1);
            MostraPagina();
        }
        break;
    // Index 3 has no button, since the zoom list stands in its place; 3 and 5 to 9 do nothing.
    case 4:
        printFirstPage();
        break;
    case 10:
        close();
        break;
    default:
        break;
    }
}

void PrnPrv::printFirstPage()
{
    // Checked before the dialog, so the message can name the cause through NoPrinterText.
    if (!m_printers.hasPrinter()) {
        m_dialogs.message(this, NoPrinterText(m_printers), QStringLiteral("Error"), UserDialogs::Icon::Critical);
        return;
    }
    const std::unique_ptr<QPrinter> printer = m_printers.choosePrinter(this);
    // Null means the setup dialog was cancelled.
    if (!printer)
        return;
    // The file is read again here, so the job prints the file as it is now, not the page last
    // previewed.
    const auto script = ReadScript(m_scriptPath);
    if (!script) {
        m_dialogs.message(this, script.error(), QStringLiteral("Error"), UserDialogs::Icon::Critical);
        return;
    }
    WaitCursor wait;
    // The result is not used, because PrintDocument shows its own failures in a message box.
    PrintDocument(m_printers, *printer, m_jobTitle, m_dialogs, this,
                  [&](PaintTarget &target, double) { PrintScriptPages(*script, 1, 1, target); });
}

// A 15 x 21 cm page; drawn at the next redraw.
void PrnPrv::Command3_Click()
{
    Prv->cleared = true;
    // The width becomes 15/21 of the current height, and the height is kept.
    Prv->resize(qRound(15.0 / 21.0 * Prv->height()), Prv->height());
    // At 567 twips per cm, 15 cm is 8505 twips and 21 cm is 11907 twips.
    Prv->scaleSize = QSizeF(8505, 11907);
    // The picture's height in twips divided by the sheet's height: 794 pixels at 96 dpi is 11910
    // twips, a ratio of about 1.0.
    Prv->fontRatio = Prv->height() * 1440.0 / logicalDpiY() / 11907;
    // cleared keeps this blank until a render clears it. A scroll render keeps this size, while
    // MostraPagina (Reset, zoom or activation) restores the paper size.
    Prv->update();
}

} // namespace print
