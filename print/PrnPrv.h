#pragma once

#include "engine/PrintScript.h"

#include <QImage>
#include <QMarginsF>
#include <QScrollBar>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class UserDialogs;

namespace print {

class Printers;

// The page picture of the script preview: one page of the script in page
// twips, scaled to the picture's size.
class PagePicture : public QWidget {
    Q_OBJECT
public:
    explicit PagePicture(QWidget *parent);

    QSizeF scaleSize;        // the user scale, in twips of the page
    QMarginsF unprintable;   // the printer's margins, in twips
    double fontRatio = 1;    // the zoom ratio applied to font sizes
    bool cleared = false;    // cleared and not drawn again yet
    Script script;
    int wantedPage = 1;
    QString failure;         // why the script could not be read

    // Draws what the picture shows onto any target, in page twips.
    void paintPage(PaintTarget &target) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void drawContent(PaintTarget &target, double ratio) const;

    // The page as last drawn, and what it was drawn from.
    struct Drawing {
        QSize size;
        QSizeF scaleSize;
        QMarginsF unprintable;
        bool cleared = false;
        Script script;
        int wantedPage = 0;
        QString failure;
        bool operator==(const Drawing &) const = default;
    };
    Drawing drawing() const;
    Drawing m_drawn;
    QImage m_image;
};

// A scroll bar whose arrows step a line of text while the wheel keeps the
// step it always had.
class PageScrollBar : public QScrollBar {
    Q_OBJECT
public:
    PageScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}
    int wheelStep = 20;

protected:
    void wheelEvent(QWheelEvent *e) override;
};

// "Preview": one page of the print script, zoomed and scrolled, and sent to
// the printer.
class PrnPrv : public QWidget {
    Q_OBJECT
public:
    PrnPrv(QString scriptPath, Printers &printers, UserDialogs &dialogs, QWidget *parent = nullptr);

    void MostraPagina();
    void RenderPreviewPage(int scrollX, int scrollY);
    void SistemaHBAR();
    void SistemaVBAR();
    void UpdatePageLabels();
    // The page list holds "1" alone, selected.
    void ResetPageList();

    void Cmd_Click(int index);
    void Command3_Click();

    // The print job's name in the printer's queue.
    void setJobTitle(const QString &title) { m_jobTitle = title; }

    PagePicture *page() const { return Prv; }
    int zoom() const;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QPushButton *button(int index, const QString &text, const QString &tip);
    void Form_Load();
    void Form_Resize();
    void printFirstPage();

    QSizeF m_paper;           // the default printer's paper, in twips
    QMarginsF m_unprintable;  // and its margins
    QString m_scriptPath;
    QString m_jobTitle;
    Printers &m_printers;
    UserDialogs &m_dialogs;

    QWidget *bBar = nullptr;
    QWidget *sBar = nullptr;
    QWidget *m_view = nullptr; // clips the page picture
    PagePicture *Prv = nullptr;
    PageScrollBar *hBar = nullptr;
    PageScrollBar *vBar = nullptr;
    QComboBox *zVal = nullptr;
    QComboBox *ePag = nullptr;
    QPushButton *Command3 = nullptr;
    QList<QPushButton *> Cmd;
    QLabel *aPag = nullptr;
    QLabel *tPag = nullptr;
    QLabel *zPag = nullptr;
};

} // namespace print
