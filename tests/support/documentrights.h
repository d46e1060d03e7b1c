#pragma once
// The checks of a document screen's rights: the buttons each rights value leaves,
// and the handlers refusing by themselves.
#include "core/platform/rights.h"
#include "core/ui/documentscreen.h"
#include "testsupport.h"

#include <QPushButton>
#include <QTest>

namespace velto::test {

// The rights values of a document screen's rows and the buttons each leaves on a
// shown document: New Save Modify Delete Print, enabled ('1') or not ('0').
inline void documentRightsRows()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("1") << 1 << "00000";
    QTest::newRow("3") << 3 << "10001";
    QTest::newRow("7") << 7 << "10101";
    QTest::newRow("12") << 12 << "10111";
}

// The buttons a rights value leaves on the shown document (its one row of table),
// and the Modify and Delete handlers checking the rights themselves when their
// buttons are forced on: Modify from "modify" up, Delete only with every right.
inline void checkDocumentRights(Fixture& f, DocumentScreen& w, int value, const QString& buttons, const QString& table)
{
    QString state;
    for (QPushButton* b : {w.cmdNew, w.cmdSave, w.cmdModify, w.cmdDelete, w.cmdPrint})
        state += b->isEnabled() ? '1' : '0';
    QCOMPARE(state, buttons);
    w.cmdModify->setEnabled(true);
    w.cmdDelete->setEnabled(true);
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QCOMPARE(w.cmdModify_Click(), value >= rights::ViewNewModify);
    w.cmdDelete->setEnabled(true);
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QCOMPARE(w.cmdDelete_Click(), value >= rights::All);
    QCOMPARE(f.count(table), value >= rights::All ? 0 : 1);
}

} // namespace velto::test
