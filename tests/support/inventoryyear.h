#pragma once
// The year an inventory screen test starts each of its functions with: a fixture whose
// year database holds the inventory masters (seedInventory), and the connection the
// test writes its stock through. A test class takes it as a second base, so that f
// and db stay names of its own.
#include "stocksupport.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <memory>

namespace velto::test {

struct InventoryYear {
    std::unique_ptr<Fixture> f;
    QSqlDatabase db;

    void startYear()
    {
        f = std::make_unique<Fixture>();
        db = f->open();
        seedInventory(db);
    }
    // The connection goes before the fixture that removes its database.
    void endYear()
    {
        db = QSqlDatabase();
        f.reset();
    }
};

} // namespace velto::test
