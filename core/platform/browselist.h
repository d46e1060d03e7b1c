#pragma once
// Browsing the stored documents (or masters) of a screen while other workstations
// add and delete them. A screen reads its browse list when it opens and after its
// own Save or Delete, and every browse button reads it again when pressed: First
// and Last go to the ends of the list as stored at the press; Next and Previous go
// to the entry after or before the one the browse stands on, in the list's order as
// stored at the press, so what another workstation deleted is passed over and what
// it added is reached. Both ends wrap.
//
// A list may hold several rows of one document (the rows of one invoice): `same`
// tells that two entries are one document, `exact` that they are one row, and Next and
// Previous move over a run of rows of one document as one, Previous to the run's
// first row.
//
// A read that fails moves nothing: the list and its position stay as they were, and
// the screen tells the error and keeps the document it shows.
#include <QList>
#include <QString>
#include <functional>

namespace velto {

enum class BrowseMove { First, Previous, Next, Last };

// The index in `now` (the list as read at the press) that a move goes to; -1 when
// `now` is empty. `before` is the list as read last, `standing` the index in it of the
// entry the browse stands on (-1: none; Next then goes to the first, Previous to the
// last). An entry no longer stored stands where it stood: after the nearest earlier
// entry of `before` that is still stored (new entries of a list in key order come
// after every older one).
template <class Key, class Same, class Exact>
int browseTarget(BrowseMove move, const QList<Key>& before, int standing, const QList<Key>& now, Same same, Exact exact)
{
    const int n = int(now.size());
    if (n == 0)
        return -1;
    auto find = [&](const Key& k) {
        for (int i = 0; i < n; ++i)
            if (exact(now[i], k))
                return i;
        return -1;
    };
    auto runStart = [&](int i) {
        while (i > 0 && same(now[i - 1], now[i]))
            --i;
        return i;
    };
    auto after = [&](int i) {  // the first entry past the run that starts at i, wrapping
        while (i + 1 < n && same(now[i + 1], now[i]))
            ++i;
        return i + 1 < n ? i + 1 : 0;
    };
    if (move == BrowseMove::First)
        return 0;
    if (move == BrowseMove::Last)
        return n - 1;
    const bool next = move == BrowseMove::Next;
    if (standing < 0 || standing >= before.size())
        return next ? 0 : runStart(n - 1);
    const Key& shown = before[standing];
    if (const int at = find(shown); at >= 0)
        return next ? after(at) : runStart(at > 0 ? at - 1 : n - 1);
    for (int j = standing - 1; j >= 0; --j) {
        if (same(before[j], shown))
            continue;
        if (const int i = find(before[j]); i >= 0)
            return next ? after(i) : i;
    }
    // Nothing stored before it any more: it stood before every entry.
    return next ? 0 : runStart(n - 1);
}

// A screen's own browse list of keys (ids, numbers, or the rows of invoices).
template <class Key>
class BrowseList {
public:
    // Reads the list in its browse order; false (with *error) when the read failed.
    using Reader = std::function<bool(QList<Key>* out, QString* error)>;
    using Same = std::function<bool(const Key&, const Key&)>;

    explicit BrowseList(Reader reader, Same same = [](const Key& a, const Key& b) { return a == b; }, Same exact = {})
        : m_reader(std::move(reader)), m_same(std::move(same)), m_exact(exact ? std::move(exact) : m_same)
    {
    }

    // Reads the list now (the screen opens, or its own Save or Delete changed it). The
    // browse keeps standing on its entry where that is still stored. On a failure the
    // list is empty: nothing that was not read is offered.
    bool read(QString* error = nullptr)
    {
        QList<Key> now;
        if (!readInto(&now, error)) {
            m_list.clear();
            m_pos = -1;
            return false;
        }
        const int pos = m_pos >= 0 && m_pos < m_list.size() ? indexIn(now, m_list[m_pos], m_exact) : -1;
        m_list = std::move(now);
        m_pos = pos;
        return true;
    }

    struct Step {
        bool failed = false;  // the read failed: nothing moved
        QString error;
        int index = -1;       // the entry to show; -1 when nothing is stored
    };
    // A browse button: reads the list again and stands on the entry the move reaches.
    Step move(BrowseMove m)
    {
        Step s;
        QList<Key> now;
        if (!readInto(&now, &s.error)) {
            s.failed = true;
            return s;
        }
        s.index = browseTarget(m, m_list, m_pos, now, m_same, m_exact);
        m_list = std::move(now);
        m_pos = s.index;
        return s;
    }

    const QList<Key>& entries() const { return m_list; }
    bool isEmpty() const { return m_list.isEmpty(); }
    int size() const { return int(m_list.size()); }
    const Key& at(int i) const { return m_list[i]; }
    // The entry the browse stands on; -1 for none.
    int position() const { return m_pos; }
    void standAt(int index) { m_pos = index >= 0 && index < m_list.size() ? index : -1; }
    // Stands on the first entry of that document; false (standing nowhere) when the
    // list does not hold it.
    bool standOn(const Key& k)
    {
        m_pos = indexIn(m_list, k, m_same);
        return m_pos >= 0;
    }
    void clear()
    {
        m_list.clear();
        m_pos = -1;
    }

private:
    bool readInto(QList<Key>* out, QString* error)
    {
        QString why;
        if (m_reader(out, &why))
            return true;
        if (error)
            *error = why.isEmpty() ? QStringLiteral("The list could not be read.") : why;
        return false;
    }
    static int indexIn(const QList<Key>& list, const Key& k, const Same& match)
    {
        for (int i = 0; i < list.size(); ++i)
            if (match(list[i], k))
                return i;
        return -1;
    }

    Reader m_reader;
    Same m_same, m_exact;
    QList<Key> m_list;
    int m_pos = -1;
};

} // namespace velto
