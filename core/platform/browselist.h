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
// tells that two entries are one document, `exact` that they are one row. Next and
// Previous move by documents, from any row of a document to the document after or
// before it, never to the same document again: Next to its first row, Previous (as
// Last) to the last of the rows its first row begins, as a clerk stepping back row by
// row until the invoice changes would stand. A document stands at the place of its
// first row; where its rows lie apart (another document's row between them) its later
// rows are passed over, so it is shown once a round.
//
// A read that fails moves nothing: the list and its position stay as they were, and
// the screen tells the error and keeps the document it shows.
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

namespace velto {

enum class BrowseMove { First, Previous, Next, Last };

namespace browse_detail {

// The documents of a list, each standing at its first row. The lists are read whole at
// each press and may run to thousands of rows, so nothing here compares every row with
// every other: a document's first row is looked for only where a move needs it.
template <class Key, class Same>
struct Documents {
    const QList<Key>& list;
    const Same& same;

    int size() const { return int(list.size()); }
    // The first row of the document of row i.
    int first(int i) const
    {
        for (int j = 0; j < i; ++j)
            if (same(list[j], list[i]))
                return j;
        return i;
    }
    // The first row of the document of that key; -1 when the list does not hold it.
    int find(const Key& k) const
    {
        for (int i = 0; i < size(); ++i)
            if (same(list[i], k))
                return i;
        return -1;
    }
    // The document after the one whose first row is at; -1 when it is the last.
    int after(int at) const
    {
        for (int i = at + 1; i < size(); ++i)
            if (first(i) == i)
                return i;
        return -1;
    }
    // The document before the place at (a first row, or the list's end); -1 when none.
    int before(int at) const
    {
        int best = -1;
        for (int i = at - 1; i > best; --i)
            best = std::max(best, first(i));
        return best;
    }
    int last() const { return before(size()); }
    // The last of the rows that row i begins (the rows of its document next to it).
    int runEnd(int i) const
    {
        while (i + 1 < size() && same(list[i + 1], list[i]))
            ++i;
        return i;
    }
};

} // namespace browse_detail

// The row a Last press goes to: the last document's, the last of the rows its first row
// begins (with its rows together, the list's last row). -1 when the list is empty.
template <class Key, class Same>
int browseLast(const QList<Key>& list, Same same)
{
    const browse_detail::Documents<Key, Same> docs{list, same};
    const int i = docs.last();
    return i < 0 ? -1 : docs.runEnd(i);
}

// The index in `now` (the list as read at the press) that a move goes to; -1 when
// `now` is empty. `before` is the list as read last, `standing` the index in it of the
// entry the browse stands on (-1: none; Next then goes to the first, Previous to the
// last). A document no longer stored stands where it stood: after the nearest document
// before it in `before` that is still stored (new entries of a list in key order come
// after every older one).
template <class Key, class Same>
int browseTarget(BrowseMove move, const QList<Key>& before, int standing, const QList<Key>& now, Same same)
{
    const browse_detail::Documents<Key, Same> docs{now, same};
    if (now.isEmpty())
        return -1;
    if (move == BrowseMove::First)
        return 0;
    if (move == BrowseMove::Last)
        return browseLast(now, same);
    const bool next = move == BrowseMove::Next;
    auto fromPlace = [&](int at) {  // the move from the document whose first row is at
        const int to = next ? docs.after(at) : docs.before(at);
        return to >= 0 ? (next ? to : docs.runEnd(to)) : next ? 0 : browseLast(now, same);
    };
    if (standing < 0 || standing >= before.size())
        return next ? 0 : browseLast(now, same);
    if (const int at = docs.find(before[standing]); at >= 0)
        return fromPlace(at);
    // The document shown is no longer stored: the documents before its place in the
    // list as read last, nearest first, until one is still stored.
    const browse_detail::Documents<Key, Same> was{before, same};
    for (int j = was.before(was.first(standing)); j >= 0; j = was.before(j)) {
        if (const int at = docs.find(before[j]); at >= 0)
            return next ? fromPlace(at) : docs.runEnd(at);
    }
    // Nothing stored before it any more: it stood before every document.
    return next ? 0 : browseLast(now, same);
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
        s.index = browseTarget(m, m_list, m_pos, now, m_same);
        m_list = std::move(now);
        m_pos = s.index;
        return s;
    }

    const QList<Key>& entries() const { return m_list; }
    bool isEmpty() const { return m_list.isEmpty(); }
    int size() const { return int(m_list.size()); }
    const Key& at(int i) const { return m_list[i]; }
    // Where Last goes in the list as last read (the screens open on it); -1 when empty.
    int last() const { return browseLast(m_list, m_same); }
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
