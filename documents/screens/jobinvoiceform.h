#pragma once
// The frame, the tax header's boxes, the command rows, the Enter moves, the header's
// values and the popups that the two job-work invoice screens (the labour invoice
// and the sub-contractor's invoice) lay out and handle alike. Each screen builds its
// party box, lays the tax header's boxes out with its own captions and adds its own
// boxes and commands where the steps here let it; the templates reach the controls
// both screens name alike (txtInvNo, txtPackForwd, ...).
#include <QList>
#include <QString>
#include <functional>

class QBoxLayout;
class QEvent;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace velto {

class ClickableLabel;
class FlexGrid;
class ItemGuide;
class ScreenBase;

namespace jobinvoice {

// A figure box of the tax header: right-aligned, decimal keys only; Enter follows
// the screen's own order, not the next control.
QLineEdit* numberBox(const QString& name, QWidget* parent, int minWidth);

// The titled group that fills the screen, with its top row for the party box and
// the tax header.
struct Frame {
    QGroupBox* group = nullptr;
    QVBoxLayout* body = nullptr;
    QHBoxLayout* top = nullptr;
};
Frame buildFrame(QWidget& screen, const QString& title);

// The tax header's group (fraTax) and grid, its number box, the date (made by
// makeDate, so that it follows the number in the order of focus), the charge boxes
// (figure boxes boxWidth wide), the total and the payment terms. The screen lays
// them out in the grid and adds boxes of its own.
struct TaxHeader {
    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* packForward = nullptr;
    QLineEdit* vat = nullptr;
    QLineEdit* serviceTax = nullptr;
    QLineEdit* cess = nullptr;
    QLineEdit* higherCess = nullptr;
    QLineEdit* otherCharges = nullptr;
    QLineEdit* total = nullptr;
    QLineEdit* payTerm = nullptr;
};
TaxHeader buildTaxHeader(QWidget& screen, const QString& title, int boxWidth,
                         const std::function<void(QGroupBox* box)>& makeDate);

// The header's boxes into the screen's controls of the same names.
template <class Screen>
void takeTaxHeader(Screen& s, const TaxHeader& h);

// The invoice date box (dtpInvDate) shown in `format`, with its calendar.
template <class DateBox>
DateBox* invoiceDateBox(QWidget* parent, const QString& format);

// The screen watches the keys of `boxes` (its event filter); leaving the grid works
// the total out again.
void watchBoxes(QWidget& screen, const QList<QWidget*>& boxes, FlexGrid* grid, const std::function<void()>& computeTotal);

// A header read for a note into the boxes both screens have: the note row, the
// number of an invoiced note, the charges, terms, remark and total.
template <class Screen, class Header>
void showHeaderValues(Screen& s, const Header& h);

// The boxes both screens have emptied: the note row, the number, the note list
// (without telling the screen), the charges, terms, total and remark.
template <class Screen>
void clearHeader(Screen& s);

// The header's typed values into an entry of a save: the number, terms and remark,
// and every charge of the entry's list (Entry::chargeFields) from the box it names.
template <class Screen, class Entry>
void readHeader(const Screen& s, Entry& e);

// The note list of the party box (several chosen with Ctrl and the mouse; the
// screen watches clicks into its empty part), the box of the note row shown, the
// remark and the red hint under the list.
struct NoteControls {
    QListWidget* list = nullptr;
    QLineEdit* dcId = nullptr;
    QPlainTextEdit* remark = nullptr;
    QLabel* hint = nullptr;
};
NoteControls buildNoteControls(QWidget& box, QObject* watcher, int idWidth);

// Below the top row: the lines grid, and the unit guide of the line being typed (its
// caption until a line's cell opens).
ItemGuide* addGridAndGuide(Frame& frame, FlexGrid* grid);

// The two command rows: New, Save, Delete, Close; the browse buttons, the search by
// number and the search report. A screen's own commands are made by rowExtras
// (after Delete) and browseExtras (after the search), each given its row, so that
// they stand in the order of focus where they stand on the screen.
struct Commands {
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    ClickableLabel* lblGO = nullptr;
    QLineEdit* txtGO = nullptr;
};
using RowExtras = std::function<void(QHBoxLayout* row)>;
Commands buildCommands(ScreenBase& screen, QBoxLayout* into, const QString& saveCaption, const RowExtras& rowExtras,
                       const RowExtras& browseExtras);

// The commands of buildCommands into the screen's controls of the same names, each
// connected to the screen's handler of its name.
template <class Screen>
void takeCommands(Screen* s, const Commands& c);

// Enter in the header: in the search box it searches, at the end of the remark it
// moves to the grid, after the number to the date, after the date to the note list
// (while it can be chosen from), and along `order` from box to box. True when the
// key was taken.
struct EnterMoves {
    QLineEdit* search = nullptr;
    std::function<void()> searchClick;
    QPlainTextEdit* remark = nullptr;
    FlexGrid* grid = nullptr;
    QWidget* number = nullptr;
    QWidget* date = nullptr;
    QListWidget* notes = nullptr;
    QList<QWidget*> order;
};
bool enterMoves(const EnterMoves& m, QObject* watched);

// The events both screens watch besides the keys: a double click on the total works
// it out, a click into the empty part of the note list asks for a note, and the
// remark leaves on one line.
struct WatchedEvents {
    QLineEdit* total = nullptr;
    std::function<void()> computeTotal;
    QListWidget* notes = nullptr;
    QPlainTextEdit* remark = nullptr;
    QString title;
};
void watchEvents(const WatchedEvents& w, QObject* watched, QEvent* e);

// The notes chosen in the list (the ids its entries carry), in list order; with one
// note per invoice only the one highest in the list stays chosen.
QList<int> chosenNotes(QListWidget& list, bool oneOnly);

// A note that gave no lines for the grid: a failed read is logged, and the user told.
void tellNoLines(ScreenBase& screen, const QString& error, const QString& title);

// The questions before a write; true for Yes.
bool confirmWrite(bool modify, const QString& title);
bool confirmDelete(const QString& title);

// Opens a popup of the invoice (its excise invoice, debit or credit note) through
// `open`, which returns when the popup is closed: the wait cursor shows while the
// popup loads and goes once it is open for the user.
void openPopup(QObject& screen, const std::function<void()>& open);

} // namespace jobinvoice
} // namespace velto

#include "core/ui/screenbase.h"
#include "documents/screens/chargeboxes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QPushButton>

template <class DateBox>
DateBox* velto::jobinvoice::invoiceDateBox(QWidget* parent, const QString& format)
{
    auto* box = new DateBox(parent);
    box->setObjectName(QStringLiteral("dtpInvDate"));
    box->setDisplayFormat(format);
    box->setCalendarPopup(true);
    return box;
}

template <class Screen>
void velto::jobinvoice::takeTaxHeader(Screen& s, const TaxHeader& h)
{
    s.txtInvNo = h.number;
    s.txtPackForwd = h.packForward;
    s.txtVAT = h.vat;
    s.txtServTax = h.serviceTax;
    s.txtCessOnServTax = h.cess;
    s.txtHighCessOnServTax = h.higherCess;
    s.txtOtherChrg = h.otherCharges;
    s.txtTotVal = h.total;
    s.txtPayTerm = h.payTerm;
}

template <class Screen, class Header>
void velto::jobinvoice::showHeaderValues(Screen& s, const Header& h)
{
    s.txtDcInvId->setText(QString::number(h.dcId));
    if (h.invoiced)
        s.txtInvNo->setText(h.invNo);
    s.txtPackForwd->setText(h.packForward);
    s.txtVAT->setText(h.vat);
    s.txtServTax->setText(h.serviceTax);
    s.txtCessOnServTax->setText(h.cess);
    s.txtHighCessOnServTax->setText(h.higherCess);
    s.txtOtherChrg->setText(h.otherCharges);
    s.txtPayTerm->setText(h.payTerm);
    s.txtInvRem->setPlainText(h.remark);
    s.txtTotVal->setText(h.total);
}

template <class Screen>
void velto::jobinvoice::clearHeader(Screen& s)
{
    s.txtDcInvId->clear();
    s.txtInvNo->clear();
    {
        const QSignalBlocker block(s.lstDcNo);
        s.lstDcNo->clear();
    }
    for (QLineEdit* box : {s.txtPackForwd, s.txtVAT, s.txtServTax, s.txtCessOnServTax, s.txtHighCessOnServTax, s.txtPayTerm,
                           s.txtTotVal, s.txtOtherChrg})
        box->clear();
    s.txtInvRem->clear();
}

template <class Screen, class Entry>
void velto::jobinvoice::readHeader(const Screen& s, Entry& e)
{
    e.invNo = s.txtInvNo->text().trimmed();
    chargeboxes::read(s, e, Entry::chargeFields());
    e.payTerm = s.txtPayTerm->text();
    e.remark = s.txtInvRem->toPlainText();
}

template <class Screen>
void velto::jobinvoice::takeCommands(Screen* s, const Commands& c)
{
    s->cmdNew = c.cmdNew;
    s->cmdSave = c.cmdSave;
    s->cmdDelete = c.cmdDelete;
    s->cmdExit = c.cmdExit;
    s->cmdMoveFirst = c.cmdMoveFirst;
    s->cmdMovePrevious = c.cmdMovePrevious;
    s->cmdMoveNext = c.cmdMoveNext;
    s->cmdMoveLast = c.cmdMoveLast;
    s->lblGO = c.lblGO;
    s->txtGO = c.txtGO;
    QObject::connect(s->cmdNew, &QPushButton::clicked, s, [s] { s->cmdNew_Click(); });
    QObject::connect(s->cmdSave, &QPushButton::clicked, s, [s] { s->cmdSave_Click(); });
    QObject::connect(s->cmdDelete, &QPushButton::clicked, s, [s] { s->cmdDelete_Click(); });
    QObject::connect(s->cmdExit, &QPushButton::clicked, s, [s] { s->closeScreen(); });
    QObject::connect(s->cmdMoveFirst, &QPushButton::clicked, s, [s] { s->cmdMoveFirst_Click(); });
    QObject::connect(s->cmdMovePrevious, &QPushButton::clicked, s, [s] { s->cmdMovePrevious_Click(); });
    QObject::connect(s->cmdMoveNext, &QPushButton::clicked, s, [s] { s->cmdMoveNext_Click(); });
    QObject::connect(s->cmdMoveLast, &QPushButton::clicked, s, [s] { s->cmdMoveLast_Click(); });
    QObject::connect(s->lblGO, &ClickableLabel::clicked, s, [s] { s->lblGO_Click(); });
}
