#pragma once
// A year with the item masters, and the program's own connection to it, made anew
// for each test function of a test class that derives from ItemsYear: its init()
// calls openItemsYear(), its cleanup() closeItemsYear().
#include "core/platform/clsprod.h"
#include "itemsfixture.h"

#include <QTest>
#include <memory>

namespace velto::test {

struct ItemsYear {
    std::unique_ptr<Fixture> f;
    std::unique_ptr<clsProd> p;

    void openItemsYear()
    {
        f = std::make_unique<Fixture>();
        addItemMasters(*f);
        p = std::make_unique<clsProd>();
        QVERIFY(p->Get_Connection());
    }
    void closeItemsYear()
    {
        p.reset();
        f.reset();
    }
};

} // namespace velto::test
