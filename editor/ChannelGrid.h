#pragma once

#include "GridColumns.h"
#include "GridTable.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class UserDialogs;

// The "Channel Information" frame: the channel grid gridXDSZ and its in-cell
// editors. The cells are the channel list itself; editors copy into them as
// the user types, and a cell is checked when it is left.
class ChannelGrid : public QWidget {
    Q_OBJECT
public:
    // bandLabel gives the caption of the window's band label ("400MHz---470MHz").
    ChannelGrid(UserDialogs &dialogs, std::function<QString()> bandLabel, QWidget *parent,
                const GridDescription &description);

    // The settings key that holds the current band ("PL1"), named when no band is set.
    void setBandKey(std::function<QString()> bandKey) { m_bandKey = std::move(bandKey); }

    // Another family's table; the columns change at the next SetupChannelGrid.
    void setDescription(const GridDescription &description);

    // Titles, n numbered channel rows, widths and alignments; with
    // rebuildClears every cell is emptied first.
    void SetupChannelGrid(int n);
    // Widths for the grid's present width; every cell keeps its text.
    void layoutColumns();

    // Any cell: row 0 holds the titles, column 0 the channel numbers.
    QString cellText(int row, int col) const { return m_grid->TextMatrix(row, col); }
    void setCellText(int row, int col, const QString &text) { m_grid->setTextMatrix(row, col, text); }
    int rows() const { return m_grid->Rows(); }
    int cols() const { return m_grid->Cols(); }

    // One list per channel row, holding the texts of columns 1..cols()-1.
    QList<QStringList> channelTexts() const;
    // Fills rows 1.. and columns 1.. from the lists; cells beyond them keep their text.
    void setChannelTexts(const QList<QStringList> &channels);

    // Whatever hides the editors checks an edited cell first, as leaving it
    // would; a message of that check waits until this window is active.
    void hideEditors();
    // The edited cell goes through the check of leaving it and the editor
    // closes; false when the check refused the text (and said so).
    // Without an edit there is nothing to check.
    bool commitOpenEditor();
    // Before the window closes: an edited text that its check would refuse is
    // refused now (true, and said); one it would take stays in its open editor.
    bool refusesOpenEdit();
    // The editor timer's tick: hides the editors once the focus has left the
    // frame while this window is the active one.
    void Timer_Timer();

    // What a left click does: leave-cell for the old cell, then the editor.
    void clickCell(int row, int col);
    void gridXDSZ_Click();
    // False when an edited text was refused. Only a cell edited through its
    // editor since its last check is checked; an empty cell becomes "OFF".
    bool gridXDSZ_LeaveCell();

    GridTable *grid() const { return m_grid; }
    QGroupBox *frame() const { return m_frame; }

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;

private:
    void frequencyChanged(QLineEdit *editor, CellEditor kind);
    void frequencyEnter(QLineEdit *editor, CellEditor kind);
    void listChanged(QComboBox *combo, bool typed);
    void listEnter(QComboBox *combo);
    void putListText(const QString &text);
    void tabFromEditor(bool forward);
    bool selectAllOnEntry(QObject *watched, QEvent *event);
    QString listSpelling(int col, const QString &text) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void openFrequencyEditor(QLineEdit *editor, const QString &text);
    void openListEditor(QComboBox *combo);
    void placeOpenEditor();
    void closeEditor(QWidget *editor);
    void closeEditors();
    void markEdited(int row, int col);
    bool checkCell(int row, int col);
    struct Refusal {
        QString message;
        QString title;
    };
    std::optional<Refusal> refusal(int row, int col) const;
    void refuse(int row, int col, const QString &before, const QString &message, const QString &title);
    void say(const QString &message, const QString &title);
    bool isEditing(const QWidget *editor) const;
    QRect currentCellInFrame() const;
    void applyRowDefaults(int row, int rxColumn, const QString &rx, bool hadFrequency);
    void cancelEdit();
    bool maySpeak() const;
    bool windowIsActive() const;
    void sayHeldMessages();
    QWidget *editorFor(CellEditor kind) const;
    CellEditor kindOf(int col) const;
    bool inFrame(const QWidget *w) const;

    UserDialogs &m_dialogs;
    std::function<QString()> m_bandLabel;
    std::function<QString()> m_bandKey;
    GridDescription m_desc;
    QGroupBox *m_frame = nullptr;
    GridTable *m_grid = nullptr;
    QLineEdit *m_txtTxFreq = nullptr;  // column "RX Frequency"
    QLineEdit *m_txtRecFreq = nullptr; // column "TX Frequency"
    QComboBox *m_cmbTone = nullptr;    // cmbCKTX2
    QComboBox *m_cmbItems = nullptr;   // cmbCKTX1
    bool m_filling = false;            // refilling a list: its changes are not the user's
    // The editor placed by the last click and its cell. It may be hidden for
    // a while when its cell is scrolled out of sight.
    QWidget *m_open = nullptr;
    int m_openRow = 0;
    int m_openCol = -1;
    QComboBox *m_enterPressedIn = nullptr; // an Enter whose release belongs to this list
    // The cell the user changed through an editor since its last check, and
    // its text before: a refused text gives the cell that text back.
    struct Edit {
        int row = 0;
        int col = -1;
        QString before;
    };
    std::optional<Edit> m_edit;
    bool m_textEntered = false; // a click has entered the open editor's text
    bool m_hiding = false; // checks run by a hide: their messages wait for an active window
    QList<std::pair<QString, QString>> m_heldMessages; // text, title
};
