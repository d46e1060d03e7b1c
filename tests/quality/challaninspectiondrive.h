#pragma once
// Driving the inspection screens reached by challan and item as a user does: the
// screen shown and loaded, an entry chosen, the first sheet row typed with one
// sample out of tolerance, a save answered Yes, and the texts told meanwhile.
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "qualitydata.h"
#include "quality/screens/challaninspection.h"
#include "quality/screens/inspectionsheet.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace velto::test::inspect {

inline QStringList texts(Fixture& f)
{
    QStringList t;
    for (const auto& m : f.messages.shown())
        t << m.text;
    return t;
}


inline void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Chooses the entry of that text from the box's whole list, as the user drops it down.
inline void choose(QComboBox* box, const QString& text)
{
    ensure_combo(box);
    choose(box, box->findText(text));
}

// Inspector "Ravi"; row 1: Dia 10 (-0.1 / 0.1) with samples 10.2 and 10, marked.
inline void fillSheet(ChallanInspection& w)
{
    w.cmbInsBy->setEditText("Ravi");
    const QStringList cells{"1", "Dia", "10", "-0.1", "0.1", "10.2", "10"};
    for (int c = 0; c < cells.size(); ++c)
        w.msflex->setTextMatrix(1, c, cells[c]);
    w.sheet().markAll();
}

template <class W>
bool save(Fixture& f, W& w)
{
    f.messages.answer(MsgAnswer::Yes);
    return w.cmdSave_Click();
}

// New, Save and Print enabled ('1') or not ('0').
inline QString buttonsState(ChallanInspection& w)
{
    QString t;
    for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdPrint})
        t += b->isEnabled() ? '1' : '0';
    return t;
}

// The checks every such screen makes before its own, in their order: what is left out
// (step) and the message; noNumber is the screen's text for a missing number.
inline void commonCheckRows(const QString& noNumber)
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "number" << noNumber;
    QTest::newRow("challan") << "challan" << "Please Select a DC Number.....";
    QTest::newRow("item") << "item" << "Please Select a Item Code/Part No......";
    QTest::newRow("inspector") << "inspector" << "Enter the Person who has made the Inspection";
}

// A report entered on the challan's first item, leaving out what step names (the
// challan, the item, the number or the inspector).
inline void enterLeavingOut(ChallanInspection& w, const QString& step, const QString& challan)
{
    if (step != "challan") {
        choose(w.cmbDcNo, challan);
        if (step != "item")
            choose(w.cmbComp, 0);
    }
    fillSheet(w);
    if (step == "number")
        w.txtInsNo->setText(" ");
    if (step == "inspector")
        w.cmbInsBy->setEditText(" ");
}

// The buttons a rights value leaves on a new report and on the stored one shown,
// the Save handler refusing by itself below the right to modify, and the Print
// handler refusing by itself for a view-only user.
inline void checkRights(Fixture& f, ChallanInspection& w, int value, const QString& fresh, const QString& shown,
                        const std::function<void()>& showStored)
{
    QCOMPARE(buttonsState(w), fresh);
    showStored();
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(buttonsState(w), shown);
    if (value < 7) {
        f.messages.clear();
        QVERIFY(!w.cmdSave_Click());
        QVERIFY(texts(f).isEmpty());
    }
    if (value == 1) {
        PreviewRecorder previews;
        f.messages.clear();
        w.cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 0);
        QVERIFY(texts(f).isEmpty());
    }
}

// The rights' rows: New Save Print on a new report, and on a shown one.
inline void rightsRows()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1") << 1 << "000" << "000";
    QTest::newRow("3") << 3 << "011" << "101";
    QTest::newRow("7") << 7 << "011" << "111";
    QTest::newRow("12") << 12 << "011" << "111";
}

} // namespace velto::test::inspect
