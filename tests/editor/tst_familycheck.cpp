/*
 * Checks that CheckFamily finds no fault in any of the three family descriptions, and that it
 * names each kind of fault once a Heron description is broken in one way. Each faultsAreNamed row
 * copies HeronFamily, breaks the copy with its lambda, and expects the joined fault texts to
 * contain a given phrase. Grid faults are reached through TwoGroups, a two-model scheme whose
 * second group carries a grid the row supplies.
 */
#include "FamilyCheck.h"
#include "editor/StandardParts.h"
#include "heron/HeronFamily.h"
#include "osprey/OspreyFamily.h"
#include "pelican/PelicanFamily.h"

#include <QtTest>

namespace {

// A grouped scheme whose second group's grid is given by the test.
class TwoGroups : public ModelScheme {
public:
    // The grid is held by value, so the reference grid() returns for group "1" stays valid as long
    // as the scheme.
    explicit TwoGroups(GridDescription second) : m_second(std::move(second)) {}
    QStringList models() const override { return {"A", "B"}; }
    QString startGroup() const override { return "0"; }
    // Position 0 is group "0" and every other position is group "1", so models "A" and "B" land in
    // different groups and the row's grid sits under group "1", the group the expected texts name.
    QString groupOf(int position) const override { return position == 0 ? "0" : "1"; }
    const GridDescription &grid(const QString &group) const override { return group == "1" ? m_second : HeronGrid(); }
    std::optional<ModelSlot> slot(const QString &, int position) const override
    {
        // Any group and position gets a slot; this never returns an empty optional.
        return ModelSlot{0x10, position};
    }

private:
    GridDescription m_second;
};

} // namespace

class TstFamilyCheck : public QObject {
    Q_OBJECT
private slots:
    void everyFamilyIsComplete_data()
    {
        QTest::addColumn<const Family *>("family");
        QTest::newRow("Heron") << &HeronFamily();
        QTest::newRow("Pelican") << &PelicanFamily();
        QTest::newRow("Osprey") << &OspreyFamily();
    }
    void everyFamilyIsComplete()
    {
        QFETCH(const Family *, family);
        // An empty list means no fault; on failure QCOMPARE prints the faults that were found.
        QCOMPARE(CheckFamily(*family), QStringList());
    }

    // Each fault a description can carry is named.
    void faultsAreNamed_data()
    {
        QTest::addColumn<std::function<void(Family &)>>("breakIt");
        QTest::addColumn<QString>("fault");
        using Break = std::function<void(Family &)>;
        // Appending a copy of the first list makes a duplicate entry.
        QTest::newRow("a list twice") << Break([](Family &f) { f.lists << f.lists.first(); }) << "appears twice";
        // removeAt(1) needs Heron to have at least two lists.
        QTest::newRow("a list missing") << Break([](Family &f) { f.lists.removeAt(1); }) << "is missing";
        QTest::newRow("a start outside the items")
            << Break([](Family &f) { f.defaults.squelch = 10; }) << "list cboFuncSQL starts outside its items";
        QTest::newRow("a list for a group no model has") << Break([](Family &f) {
            f.lists.first().enabledInGroups = {"1"};
        }) << "names group \"1\"";
        QTest::newRow("a data page item with a script page")
            << Break([](Family &f) { f.print.scriptPage = [](print::ScriptWriter &, const ScriptPageSource &) {}; })
            << "a script page beside";
        QTest::newRow("one print item without a script")
            << Break([](Family &f) { f.print = FamilyPrint::script({}); }) << "no script page";
        QTest::newRow("a page setting the window lacks") << Break([](Family &f) {
            f.print.dataPage.settings.last().source = "cboTSY";
        }) << "prints cboTSY";
        QTest::newRow("a band never read") << Break([](Family &f) { f.window.bandTextsRead = 1; })
                                           << "uses a band text never read";
        QTest::newRow("a toolbar without Print") << Break([](Family &f) { f.window.toolbar.removeAt(3); })
                                                 << "no Print";
        QTest::newRow("a row default outside the items") << Break([](Family &f) {
            GridDescription g = HeronGrid();
            // The expected text calls the last column "column 7 (TX Power)", so this relies on
            // that column being last in HeronGrid.
            g.columns.last().rowDefault = RowDefault::fixed("Max");
            f.models = std::make_shared<TwoGroups>(g);
        }) << "group \"1\", column 7 (TX Power): its row default";
        QTest::newRow("two RX columns") << Break([](Family &f) {
            GridDescription g = HeronGrid();
            // Index 2 becomes a second RX frequency column, breaking the one-RX, one-TX rule.
            g.columns[2] = FrequencyColumn(CellEditor::RxFrequency, ColumnAlignment::Own);
            f.models = std::make_shared<TwoGroups>(g);
        }) << "one RX and one TX";
        QTest::newRow("a tone column without tones") << Break([](Family &f) {
            GridDescription g = HeronGrid();
            g.toneItems.clear();
            f.models = std::make_shared<TwoGroups>(g);
        }) << "a tone column without tones";
    }
    void faultsAreNamed()
    {
        QFETCH(std::function<void(Family &)>, breakIt);
        QFETCH(QString, fault);
        // HeronFamily() returns a reference; copying it here keeps the shared description intact
        // for the other rows.
        Family family = HeronFamily();
        breakIt(family);
        const QStringList faults = CheckFamily(family);
        // Only a substring is matched; on failure every fault found is shown.
        QVERIFY2(faults.join('\n').contains(fault), qPrintable(faults.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TstFamilyCheck)
#include "tst_familycheck.moc"
