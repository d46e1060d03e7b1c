#pragma once
// Modify (or Save on a shown document) and Delete clicked with their buttons forced
// on: each handler checks the rights itself, so only what the rights allow asks its
// question (answered No), and nothing is written.
#include "core/platform/messages.h"

#include <QPushButton>
#include <QTest>

namespace velto::test {

template <class Fixture, class ModifyClick, class DeleteClick>
void clickAgainstRights(Fixture& f, QPushButton* modifyButton, ModifyClick modifyClick, QPushButton* deleteButton,
                        DeleteClick deleteClick, bool modify, bool remove)
{
    modifyButton->setEnabled(true);
    deleteButton->setEnabled(true);
    f.messages.clear();
    if (modify)
        f.messages.answer(MsgAnswer::No);
    if (remove)
        f.messages.answer(MsgAnswer::No);
    modifyClick();
    deleteClick();
    QCOMPARE(f.messages.shown().size(), int(modify) + int(remove));
}

} // namespace velto::test
