#pragma once
// Driving the inspection screens reached by challan and item as a user does: the
// screen shown and loaded, an entry chosen, the first sheet row typed with one
// sample out of tolerance, a save answered Yes, and the texts told meanwhile.
#include "core/ui/flexgrid.h"
#include "qualitydata.h"
#include "quality/screens/challaninspection.h"
#include "quality/screens/inspectionsheet.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

namespace velto::test::inspect {

inline QStringList texts(Fixture& f)
{
    QStringList t;
    for (const auto& m : f.messages.shown())
        t << m.text;
    return t;
}

template <class W>
struct Screen {
    explicit Screen(Fixture&)
    {
        w.resize(1200, 760);
        w.show();
        ok = w.load();
        QCoreApplication::processEvents();
    }
    W w;
    bool ok = false;
};

inline void choose(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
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
