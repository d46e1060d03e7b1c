#pragma once
// What a fake invoice screen hands its popups as the invoice it shows: read the
// first time a popup asks (the screen read it before the popup opened, on a
// connection of its own) and kept as read, as a screen keeps it until it shows the
// invoice again (readAgain). A stale screen is one whose invoice another workstation
// changed after that read.
#include "core/platform/clsprod.h"
#include "documents/showninvoice.h"

#include <QList>
#include <optional>

namespace velto::test {

class ShownAsRead {
public:
    explicit ShownAsRead(const BillRows& rows) : m_rows(rows) {}

    // The invoice on rows `ids`, named by row `key`, as read the first time.
    ShownInvoice get(int key, const QList<int>& ids) const
    {
        if (!m_read) {
            ShownInvoice s;
            clsProd p;
            if (!ids.isEmpty() && p.Get_Connection())
                readShownInvoice(p.dbconnection, m_rows, ids.contains(key) ? key : ids.first(), ids, &s);
            m_read = s;
        }
        return *m_read;
    }
    void readAgain() { m_read.reset(); }

private:
    BillRows m_rows;
    mutable std::optional<ShownInvoice> m_read;
};

} // namespace velto::test
