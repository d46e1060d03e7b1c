/*
 * Builds the common screen for maintaining one master table: bound boxes, a name list, browse
 * buttons and New, Save, Modify and Delete. A concrete screen adds its boxes, which become
 * bindings in m_fields, and sets its declaration; both must be done before onLoad. ShowRecord
 * copies a row into the controls, collectValues copies them back, and MasterTable writes them in
 * one transaction. The enabled state of cmdSave and cmdModify doubles as the screen's mode:
 * saveRecord reads from it whether a row is added or rewritten.
 */
#include "core/ui/masterscreen.h"
#include "core/ui/fieldwatch.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/ui/keyfilter.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace velto {

namespace {

enum Move { First, Last };

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog Qt lets Enter press an auto-default button; here Enter moves from field to
    // field, so that is switched off.
    b->setAutoDefault(false);
    b->setMinimumWidth(72);
    return b;
}

QString textOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    return QString();
}

// Writes by the kind of control. A combo box that is not editable can only select an existing
// entry: an unknown text gives index -1, which leaves nothing selected. Other kinds of control are
// left alone.
void setTextOf(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        setBoxText(e, text);
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        t->setPlainText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    }
}

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Tells the keys that count as work on a record. Arrows, Home and Enter count too, so in a watched
// box they switch New and Delete off just as letters do.
bool isTypingKey(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        return !(k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35);
    }
}

// A row caption as it names its field in a message: without the optional mark and
// the closing colon ("* Opening Balance :" -> "Opening Balance").
QString sentenceCaption(const QString& caption, const QString& column)
{
    QString c = caption.trimmed();
    if (c.startsWith(QLatin1Char('*')))
        c = c.mid(1).trimmed();
    // The trim inside the loop lets it reach a colon behind a blank: "Rate : :" ends as "Rate".
    while (c.endsWith(QLatin1Char(':')))
        c = c.chopped(1).trimmed();
    return c.isEmpty() ? column : c;
}

// Makes "the row is in use" into "The row is in use." An empty reason stays empty, so no lone full
// stop is shown.
QString sentence(const QString& reason)
{
    if (reason.isEmpty())
        return reason;
    return reason.left(1).toUpper() + reason.mid(1) + QLatin1Char('.');
}

} // namespace

// Builds the frame only. The id and name boxes do not exist until the add functions make them,
// which is why shownKey and ApplyRights test m_idBox for null.
MasterScreen::MasterScreen(const QString& formName, const QString& rightsColumn, QWidget* parent)
    : ScreenBase(formName, rightsColumn, parent)
{
    auto* root = new QVBoxLayout(this);
    m_root = root;
    m_outer = new QGroupBox(this);
    m_outer->setObjectName(QStringLiteral("fraOuter"));
    root->addWidget(m_outer);

    auto* body = new QHBoxLayout(m_outer);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 3);

    m_detail = new QGroupBox(m_outer);
    m_detail->setObjectName(QStringLiteral("fraDetail"));
    m_detailColumns = new QHBoxLayout(m_detail);
    addDetailColumn();
    left->addWidget(m_detail);

    m_optionalNote = new QLabel(QStringLiteral("*  Optional Fields"), m_outer);
    m_optionalNote->setObjectName(QStringLiteral("lblOptional"));
    // Shown again by addRowLabel at the first caption that begins with an asterisk.
    m_optionalNote->hide();
    left->addWidget(m_optionalNote);

    auto* browse = new QHBoxLayout;
    cmdMoveFirst = makeButton(m_outer, "cmdMoveFirst", QStringLiteral("|<<"));
    cmdMovePrevious = makeButton(m_outer, "cmdMovePrevious", QStringLiteral("<<"));
    cmdMoveNext = makeButton(m_outer, "cmdMoveNext", QStringLiteral(">>"));
    cmdMoveLast = makeButton(m_outer, "cmdMoveLast", QStringLiteral(">>|"));
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast}) {
        b->setMinimumWidth(48);
        browse->addWidget(b);
    }
    browse->addStretch();
    left->addLayout(browse);
    left->addStretch();

    auto* right = new QVBoxLayout;
    m_listColumn = right;
    body->addLayout(right, 2);
    m_listLabel = new QLabel(m_outer);
    m_listLabel->setObjectName(QStringLiteral("lblList"));
    right->addWidget(m_listLabel);
    lstNames = new QListWidget(m_outer);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    // The whole master (a thousand customers) is laid out a batch at a time, so the
    // screen shows before every entry is measured.
    lstNames->setLayoutMode(QListView::Batched);
    right->addWidget(lstNames);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("No. of Entries :"), m_outer));
    lblNos = new QLabel(QStringLiteral("0"), m_outer);
    lblNos->setObjectName(QStringLiteral("lblNos"));
    countRow->addWidget(lblNos);
    countRow->addStretch();
    right->addLayout(countRow);

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    cmdNew = makeButton(this, "cmdNew", QStringLiteral("&New"));
    cmdSave = makeButton(this, "cmdSave", QStringLiteral("&Save"));
    cmdModify = makeButton(this, "cmdModify", QStringLiteral("&Modify"));
    cmdDelete = makeButton(this, "cmdDelete", QStringLiteral("&Delete"));
    cmdExit = makeButton(this, "cmdExit", QStringLiteral("&Close"));
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete, cmdExit})
        commands->addWidget(b);
    root->addLayout(commands);

    m_linkRow = new QHBoxLayout;
    root->addLayout(m_linkRow);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { cmdMovePrevious_Click(); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { cmdMoveNext_Click(); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { cmdMoveLast_Click(); });
    connect(lstNames, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { lstNames_DblClick(lstNames->row(item)); });
    lstNames->installEventFilter(this);  // Enter on an entry acts as a double-click
}

MasterScreen::~MasterScreen() = default;

// ---- declaration ---------------------------------------------------------------------

void MasterScreen::setDeclaration(const MasterDecl& decl)
{
    // A declaration that fails validation ends the program through qFatal, so no screen runs with
    // one.
    QString why;
    if (!MasterTable::validate(decl, &why))
        qFatal("%s: %s", qPrintable(formName()), qPrintable(why));
    m_decl = decl;
    // Built from the member, not from the argument, because reopenBrowse later changes the filter
    // in m_decl and the table has to see the change.
    m_table = std::make_unique<MasterTable>(prod(), m_decl);
    if (m_decl.correspondence)
        m_linkRow->addWidget(correspondenceLabel());
    m_linkRow->addStretch();
    if (m_decl.searchReport)
        m_linkRow->addWidget(searchReportLabel());
}

void MasterScreen::setCaptions(const QString& outerFrame, const QString& detailFrame, const QString& listLabel)
{
    m_outer->setTitle(outerFrame);
    m_detail->setTitle(detailFrame);
    m_listLabel->setText(listLabel);
    setWindowTitle(outerFrame);
}

// Starts a new column of rows. m_form points at the latest column, so the add functions called
// after this fill it, and earlier columns get no more rows from them.
void MasterScreen::addDetailColumn()
{
    m_form = new QFormLayout;
    m_form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_detailColumns->addLayout(m_form, 1);
}

// Inserts directly under the outer frame, so of two widgets added this way the later one stands
// above the earlier.
void MasterScreen::addBelow(QWidget* widget)
{
    m_root->insertWidget(m_root->indexOf(m_outer) + 1, widget);
}

void MasterScreen::addUnderList(QWidget* widget)
{
    m_listColumn->addWidget(widget);
}

void MasterScreen::setFirstLastCaptions(const QString& first, const QString& last)
{
    cmdMoveFirst->setText(first);
    cmdMoveLast->setText(last);
}

QLabel* MasterScreen::addRowLabel(const QString& caption)
{
    if (caption.startsWith(QLatin1Char('*')))
        m_optionalNote->show();
    return new QLabel(caption, m_detail);
}

// The id box is not bound in m_fields, because its key goes to the table's save as an argument of
// its own. It starts disabled, and newRecord enables it when the declaration lets the user type
// keys.
QLineEdit* MasterScreen::addIdBox(const QString& objectName, const QString& caption)
{
    m_idBox = new QLineEdit(m_detail);
    m_idBox->setObjectName(objectName);
    m_idBox->setMaxLength(6);
    m_idBox->setMaximumWidth(90);
    m_idBox->setEnabled(false);
    m_form->addRow(addRowLabel(caption), m_idBox);
    return m_idBox;
}

// Not bound in m_fields either: ShowRecord, clearFields and saveRecord handle the name themselves.
// The event filter gives the box its list search and its Enter rule.
QLineEdit* MasterScreen::addNameBox(const QString& objectName, const QString& caption, int maxLength)
{
    m_nameBox = new QLineEdit(m_detail);
    m_nameBox->setObjectName(objectName);
    m_nameBox->setMaxLength(maxLength);
    keepFiguresInView(m_nameBox, std::min(maxLength, 8));  // never squeezed out of sight
    m_nameBox->installEventFilter(this);
    m_form->addRow(addRowLabel(caption), m_nameBox);
    return m_nameBox;
}

QLineEdit* MasterScreen::addText(const QString& column, const QString& objectName, const QString& caption,
                                 int maxLength, Stored stored)
{
    auto* box = new QLineEdit(m_detail);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    keepFiguresInView(box, std::min(maxLength, 8));
    // Both number kinds get the key filter; only Number lets a decimal point through, and neither
    // takes a minus sign here.
    if (stored == Stored::Number || stored == Stored::Integer) {
        KeyFilterOptions keys;
        keys.allowPoint = stored == Stored::Number;
        DecimalKeyFilter::install(box, keys);
    }
    // Qt asks the filter installed last first, so this screen handles Enter before the key filter
    // could turn it into a Tab.
    box->installEventFilter(this);
    m_form->addRow(addRowLabel(caption), box);
    FieldBinding b{column, box, stored, {}, nullptr, QString()};
    b.caption = caption;
    bind(b);
    return box;
}

QLineEdit* MasterScreen::addMoney(const QString& column, const QString& objectName, const QString& caption,
                                  int maxLength, bool allowMinus)
{
    QLineEdit* box = addNumber(column, objectName, caption, maxLength, 2, allowMinus);
    keepFigureWhole(box, Figure::Amount);
    return box;
}

QLineEdit* MasterScreen::addQuantity(const QString& column, const QString& objectName, const QString& caption,
                                     int maxLength)
{
    QLineEdit* box = addNumber(column, objectName, caption, maxLength, 3);
    keepFigureWhole(box, Figure::Quantity);
    return box;
}

// The places decide two things: above 0 the box takes a decimal point and is stored as Number,
// otherwise it takes no point and is stored as Integer. addMoney calls this with 2 places and
// addQuantity with 3.
QLineEdit* MasterScreen::addNumber(const QString& column, const QString& objectName, const QString& caption,
                                   int maxLength, int places, bool allowMinus)
{
    auto* box = new QLineEdit(m_detail);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    keepFiguresInView(box, std::min(maxLength, 8));
    KeyFilterOptions keys;
    keys.allowPoint = places > 0;
    keys.allowMinus = allowMinus;
    DecimalKeyFilter::install(box, keys);
    m_form->addRow(addRowLabel(caption), box);
    FieldBinding b{column, box, places > 0 ? Stored::Number : Stored::Integer, {}, nullptr, QString()};
    b.caption = caption;
    // Keeps the places within what Decimal can hold: -1 becomes 0, and a value above
    // Decimal::Places becomes that limit.
    b.places = std::clamp(places, 0, int(Decimal::Places));
    bind(b);
    return box;
}

// Only the query is kept here; refillCombos loads the entries when the screen opens, so the box is
// empty until then. The column receives the key of the chosen entry, not its text.
QComboBox* MasterScreen::addCombo(const QString& column, const QString& objectName, const QString& caption,
                                  const QString& sql, const QVariantList& params)
{
    auto* box = new QComboBox(m_detail);
    box->setObjectName(objectName);
    box->setEditable(false);
    m_form->addRow(addRowLabel(caption), box);
    FieldBinding b{column, box, Stored::ComboId, {}, nullptr, QVariant()};
    b.caption = caption;
    b.listSql = sql;
    b.listParams = params;
    bind(b);
    return box;
}

// Loads the entries again and keeps the choice by its key, since the same entry can stand at
// another index after the reload. Key 0 counts as no choice and gives index -1.
void MasterScreen::refillCombos()
{
    for (const FieldBinding& f : m_fields) {
        auto* box = qobject_cast<QComboBox*>(f.control);
        if (f.stored != Stored::ComboId || !box || f.listSql.isEmpty())
            continue;
        const int chosen = itemData(box, box->currentIndex());
        load_combo(prod(), box, f.listSql, f.listParams);
        box->setCurrentIndex(chosen ? Get_ListIndex_From_ItemData(box, chosen) : -1);
    }
}

// Membership in m_descriptions gives the box its rules in eventFilter: typing switches New and
// Delete off, and Enter on an empty last line goes to Save or Modify.
QPlainTextEdit* MasterScreen::addDescription(const QString& column, const QString& objectName,
                                             const QString& caption, int maxLength, Stored stored)
{
    QPlainTextEdit* box = makeMultiLine(column, objectName, caption, maxLength, stored);
    m_descriptions << box;
    return box;
}

// Unlike a description, Enter on an empty last line leads to the next control, unless the box is
// m_lastField. The call of watchTyping is needed because m_multiLines alone does not switch New
// and Delete off.
QPlainTextEdit* MasterScreen::addMultiLine(const QString& column, const QString& objectName, const QString& caption,
                                           int maxLength, Stored stored)
{
    QPlainTextEdit* box = makeMultiLine(column, objectName, caption, maxLength, stored);
    m_multiLines << box;
    watchTyping(box);
    return box;
}

QPlainTextEdit* MasterScreen::makeMultiLine(const QString& column, const QString& objectName, const QString& caption,
                                            int maxLength, Stored stored)
{
    auto* box = new QPlainTextEdit(m_detail);
    box->setObjectName(objectName);
    // Without this, Tab would put a tab character into the text instead of leaving the box.
    box->setTabChangesFocus(true);
    box->setFixedHeight(72);
    box->installEventFilter(this);
    // A plain text box has no typing limit of its own.
    connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString t = box->toPlainText();
        if (t.size() > maxLength) {
            // This fires textChanged once more, but the shortened text passes the length test and
            // the second call ends there. With a limit of 5, "abcdefg" becomes "abcde". Setting
            // the text moves the caret to the start, so it is put back at the end.
            box->setPlainText(t.left(maxLength));
            box->moveCursor(QTextCursor::End);
        }
    });
    // A long caption beside the box's lines wraps rather than widening the whole
    // caption column, which would squeeze every box of the screen.
    QLabel* label = addRowLabel(caption);
    // The limit is 28 average characters of the label's own font: at 7 pixels each, a caption
    // wider than 196 pixels wraps.
    const int wrapAt = label->fontMetrics().averageCharWidth() * 28;
    if (label->sizeHint().width() > wrapAt) {
        label->setWordWrap(true);
        label->setFixedWidth(wrapAt);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    m_form->addRow(label, box);
    bind({column, box, stored, {}, nullptr, QString()});
    return box;
}

QCheckBox* MasterScreen::addCheck(const QString& column, const QString& objectName, const QString& caption,
                                  bool newValue)
{
    auto* box = new QCheckBox(caption, m_detail);
    box->setObjectName(objectName);
    m_form->addRow(QString(), box);
    bind({column, box, Stored::Bool, {}, nullptr, newValue});
    return box;
}

// Only the true button is bound as the control; the false one goes along as falseOption. The
// column thus holds 1 for the first button and 0 for the second. A group of their own keeps the
// pair apart from other option buttons.
QRadioButton* MasterScreen::addOptions(const QString& column, const QString& caption, const QString& trueName,
                                       const QString& trueCaption, const QString& falseName,
                                       const QString& falseCaption, bool newValue)
{
    auto* frame = new QWidget(m_detail);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto* yes = new QRadioButton(trueCaption, frame);
    yes->setObjectName(trueName);
    auto* no = new QRadioButton(falseCaption, frame);
    no->setObjectName(falseName);
    auto* group = new QButtonGroup(frame);
    group->addButton(yes);
    group->addButton(no);
    row->addWidget(yes);
    row->addWidget(no);
    row->addStretch();
    m_form->addRow(addRowLabel(caption), frame);
    bind({column, yes, Stored::Bool, {}, no, newValue});
    return yes;
}

// One box fills two columns, the day-first text in the first and the year-first text with a
// midnight time in isoColumn. The empty start value makes clearFields choose today.
QDateEdit* MasterScreen::addDate(const QString& column, const QString& isoColumn, const QString& objectName,
                                 const QString& caption)
{
    auto* box = new QDateEdit(m_detail);
    box->setObjectName(objectName);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
    m_form->addRow(addRowLabel(caption), box);
    bind({column, box, Stored::DatePair, isoColumn, nullptr, QVariant()});
    return box;
}

// Each add function for a field ends here, and the order of the calls is the order in which the
// fields are checked, shown and saved. A bad column name is a programming error and ends the
// program.
void MasterScreen::bind(const FieldBinding& binding)
{
    if (!MasterTable::isIdentifier(binding.column)
        || (binding.stored == Stored::DatePair && !MasterTable::isIdentifier(binding.isoColumn)))
        qFatal("%s: not a column name: '%s'", qPrintable(formName()), qPrintable(binding.column));
    // Checked here because ShowRecord, clearFields and collectValues cast such a control to a
    // combo box without looking.
    if (binding.stored == Stored::ComboId && !qobject_cast<QComboBox*>(binding.control))
        qFatal("%s: the key of '%s' is chosen in a combo box", qPrintable(formName()), qPrintable(binding.column));
    m_fields << binding;
    // Enter in a bound field moves on (to Save from the last one): the screen hears
    // the field itself, and both buttons of an option pair.
    watchFields(this, {binding.control});
    if (binding.falseOption)
        watchFields(this, {binding.falseOption});
}

// Makes typing in the control switch New and Delete off; a second call for the same control
// changes nothing.
void MasterScreen::watchTyping(QWidget* control)
{
    if (!m_typingWatched.contains(control)) {
        m_typingWatched << control;
        control->installEventFilter(this);
    }
}

// ---- values ------------------------------------------------------------------------------

QWidget* MasterScreen::firstBox() const
{
    if (typableNow(this, m_nameBox))
        return m_nameBox;
    return firstInputBox(this);
}

int MasterScreen::shownKey() const
{
    // The id box shows a key the program wrote; anything else is no key.
    bool ok = false;
    const int key = m_idBox ? m_idBox->text().trimmed().toInt(&ok) : 0;
    return ok ? key : 0;
}

QString MasterScreen::correspondenceKey() const
{
    // While a new record is entered the id box holds a proposal: Save may take another key.
    if (!m_idBox || (cmdSave && cmdSave->isEnabled()))
        return QString();
    return m_idBox->text().trimmed();
}

// Reads the controls in the order of the bindings, then lets extraValues add to the result. The
// key is not among the values, as save gets it separately.
ColumnValues MasterScreen::collectValues()
{
    ColumnValues values;  // the name is written by the table's save
    for (const FieldBinding& f : m_fields) {
        const QString text = textOf(f.control).trimmed();
        switch (f.stored) {
        case Stored::Trimmed: values << qMakePair(f.column, QVariant(text)); break;
        case Stored::BlankForEmpty:
            // An empty box is written as one blank, not as an empty string; ShowRecord trims the
            // blank away again.
            values << qMakePair(f.column, QVariant(text.isEmpty() ? QStringLiteral(" ") : text));
            break;
        case Stored::TrimmedPlusBlank: values << qMakePair(f.column, QVariant(text + QLatin1Char(' '))); break;
        // checkNumbers has refused every number that does not read.
        case Stored::Integer: values << qMakePair(f.column, QVariant(parseNumber(text).wholePart())); break;
        // Rounded to the places of the binding, so an amount is written with 2 and a quantity with
        // 3.
        case Stored::Number: values << qMakePair(f.column, parseNumber(text).rounded(f.places).toVariant()); break;
        case Stored::ComboId: {
            auto* box = static_cast<const QComboBox*>(f.control);
            values << qMakePair(f.column, QVariant(itemData(box, box->currentIndex())));
            break;
        }
        case Stored::Bool: {
            auto* b = qobject_cast<const QAbstractButton*>(f.control);
            // For an option pair only the true button is read, so 0 covers both the false button
            // and no choice at all.
            values << qMakePair(f.column, QVariant(b && b->isChecked() ? 1 : 0));
            break;
        }
        case Stored::DatePair: {
            // Both columns are written from the same day, so they agree after each save;
            // ShowRecord reads only the first one back.
            const QDate d = static_cast<const QDateEdit*>(f.control)->date();
            values << qMakePair(f.column, QVariant(d.toString(QStringLiteral("dd/MM/yyyy"))));
            values << qMakePair(f.isoColumn, QVariant(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")));
            break;
        }
        case Stored::Date:
            values << qMakePair(f.column, QVariant(storedDayText(static_cast<const QDateEdit*>(f.control)->date())));
            break;
        }
    }
    extraValues(values);
    return values;
}

// Stops at the first number box that does not pass, so the user deals with one box at a time. It
// must run before collectValues, which reads the numbers without testing them.
bool MasterScreen::checkNumbers()
{
    for (const FieldBinding& f : m_fields) {
        if (f.stored != Stored::Integer && f.stored != Stored::Number)
            continue;
        if (!typedNumberOk(f.control, textOf(f.control), sentenceCaption(f.caption, f.column), messageBoxTitle(),
                           f.stored == Stored::Integer, f.places))
            return false;
    }
    return true;
}

// Serves both the browse set and the row read by a double-click. ApplyRights has to come last,
// because it looks at the id box to see whether a saved record is on screen.
void MasterScreen::ShowRecord(const Recordset& row)
{
    m_idBox->setText(storedNumberText(row.value(m_decl.keyColumn)));
    m_idBox->setEnabled(false);  // a saved row keeps its key
    m_nameBox->setText(row.value(m_decl.nameColumn).toString().trimmed());
    // Kept so that saveRecord can give the table the name as it was shown beside the name now
    // typed.
    m_shownName = m_nameBox->text();
    for (const FieldBinding& f : m_fields) {
        const QVariant v = row.value(f.column);
        switch (f.stored) {
        case Stored::Trimmed:
        case Stored::BlankForEmpty:
        case Stored::TrimmedPlusBlank: setTextOf(f.control, v.isNull() ? QString() : v.toString().trimmed()); break;
        case Stored::Integer:
        case Stored::Number: setTextOf(f.control, storedNumberText(v)); break;
        case Stored::Bool: {
            const bool on = v.toInt() != 0;
            if (auto* b = qobject_cast<QAbstractButton*>(f.control)) {
                // A radio button in an exclusive group is not switched off by setChecked(false);
                // the other button has to be switched on instead.
                if (f.falseOption && !on)
                    f.falseOption->setChecked(true);
                else
                    b->setChecked(on);
            }
            break;
        }
        case Stored::DatePair: {
            const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
            // A date box has no empty state, so a text that is no date shows a fixed day.
            static_cast<QDateEdit*>(f.control)->setDate(d.isValid() ? d : QDate(2000, 1, 1));
            break;
        }
        case Stored::Date: {
            const QDate d = storedDate(v);
            static_cast<QDateEdit*>(f.control)->setDate(d.isValid() ? d : QDate(2000, 1, 1));
            break;
        }
        case Stored::ComboId: {
            auto* box = static_cast<QComboBox*>(f.control);
            const int key = v.toInt();
            box->setCurrentIndex(key ? Get_ListIndex_From_ItemData(box, key) : -1);
            break;
        }
        }
    }
    showExtra(row);
    ApplyRights();
}

// Gives each control its value for a new record: the start value of its binding, today for a date
// without one, and no choice for a combo box without one. The id box is left alone, as newRecord
// has already put the proposed key there.
void MasterScreen::clearFields()
{
    m_nameBox->clear();
    for (const FieldBinding& f : m_fields) {
        switch (f.stored) {
        case Stored::Bool:
            if (auto* b = qobject_cast<QAbstractButton*>(f.control)) {
                if (f.falseOption && !f.newValue.toBool())
                    f.falseOption->setChecked(true);
                else
                    b->setChecked(f.newValue.toBool());
            }
            break;
        case Stored::DatePair:
        case Stored::Date:
            static_cast<QDateEdit*>(f.control)->setDate(f.newValue.isValid() ? f.newValue.toDate() : Clock::today());
            break;
        case Stored::ComboId: {
            auto* box = static_cast<QComboBox*>(f.control);
            const int key = f.newValue.toInt();
            box->setCurrentIndex(key ? Get_ListIndex_From_ItemData(box, key) : -1);
            break;
        }
        default: setTextOf(f.control, f.newValue.toString()); break;
        }
    }
    clearExtra();
}

// ---- opening ----------------------------------------------------------------------------

void MasterScreen::onLoad()
{
    // The declaration, the id box and the name box must be in place by now. The combo boxes are
    // filled before the first ShowRecord, which looks keys up in their entries.
    Q_ASSERT(m_table && m_idBox && m_nameBox);
    cmdSave->setEnabled(false);
    m_idBox->setEnabled(false);
    refillCombos();
    clsProd& p = prod();
    p.Recordset_Creation(m_table->browseSql());
    // A failed read ends the opening here: no record is shown and the name list is not loaded, but
    // the buttons still follow the rights.
    if (!p.dbrec.isOpen()) {
        errorTail(QStringLiteral("The records could not be read"), -1);
        ApplyRights();
        return;
    }
    if (p.dbrec.isEmpty()) {
        showNothingStored();
    } else {
        if (m_decl.showLastOnOpen)
            p.dbrec.MoveLast();
        else
            p.dbrec.MoveFirst();
        ShowRecord(p.dbrec);
    }
    FillNameList();
}

// Nothing stored (at the opening, or at a browse press once every record was deleted
// elsewhere): as the declaration says, a new record after the message, or none.
void MasterScreen::showNothingStored()
{
    if (m_decl.newOnEmptyTable) {
        if (!m_decl.messages.noRecords.isEmpty())
            msgInfo(m_decl.messages.noRecords, messageBoxTitle());
        newRecord();
    } else {
        // The id box is empty at this point, either not yet filled or cleared by browseAndShow, so
        // Modify and Delete go off.
        ApplyRights();
    }
}

// Reads the browse set under another filter but shows nothing: on true the caller still has to
// move to a row, and the set may be empty. The new filter stays in the declaration even when the
// read fails.
bool MasterScreen::reopenBrowse(const QString& rowFilter)
{
    m_decl.rowFilter = rowFilter;  // m_table reads the declaration it was given
    clsProd& p = prod();
    p.Recordset_Creation(m_table->browseSql());
    if (!p.dbrec.isOpen()) {
        errorTail(QStringLiteral("The records could not be read"), -1);
        return false;
    }
    return true;
}

// ---- rights ------------------------------------------------------------------------------

void MasterScreen::ApplyRights()
{
    // The rights come first and the narrowing for an empty id box after them; the other way round
    // the rights would switch Modify and Delete on again.
    applyRightsToButtons(cmdNew, cmdSave, cmdModify, cmdDelete);
    // Without a saved record on screen there is nothing to rewrite or delete.
    if (m_idBox && m_idBox->text().trimmed().isEmpty()) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
    refreshCorrespondenceLabel(cmdModify->isEnabled());
}

// ---- name list -----------------------------------------------------------------------------

QString MasterScreen::nameListSql() const { return m_table->nameListSql(); }

void MasterScreen::FillNameList()
{
    load_list(prod(), lstNames, nameListSql());
    lblNos->setText(QString::number(lstNames->count()));
}

// Selects the first entry that begins with the typed text, ignoring case. An empty box matches the
// first entry, since zero characters of it are compared. Without a match the selection is removed,
// so that Enter in the name box keeps the typed text.
void MasterScreen::SearchNameList()
{
    const QString typed = m_nameBox->text().toUpper();
    for (int i = 0; i < lstNames->count(); ++i) {
        const QString entry = lstNames->item(i)->text();
        if (entry.left(typed.size()).toUpper() == typed) {
            lstNames->setCurrentRow(i);
            lstNames->scrollToItem(lstNames->item(i));
            return;
        }
    }
    lstNames->setCurrentRow(-1);
    lstNames->clearSelection();
}

// Enter in the list comes here too with the current row, which is -1 when there is none; the range
// test catches that.
void MasterScreen::lstNames_DblClick(int row)
{
    if (row < 0 || row >= lstNames->count())
        return;
    const int key = itemData(lstNames, row);
    clsProd& p = prod();
    // The row is read afresh by its key. An empty result means that it no longer exists, and the
    // record on screen then stays.
    p.open_temp_rec(m_table->rowSql(), {key});
    if (!p.tmp_Rec.isOpen()) {
        errorTail(QStringLiteral("The record could not be read"), -1);
        return;
    }
    if (!p.tmp_Rec.isEmpty()) {
        p.tmp_Rec.MoveFirst();
        ShowRecord(p.tmp_Rec);  // the browse set stays where it stood
    }
    p.close_temp_rec();
}

// ---- browse -------------------------------------------------------------------------------

// The first record of the set as this screen has just read it.
void MasterScreen::moveAndShow(int where)
{
    Recordset& rs = prod().dbrec;
    if (!rs.isOpen() || rs.isEmpty())
        return;
    if (where == First)
        rs.MoveFirst();
    else
        rs.MoveLast();
    ShowRecord(rs);
}

// The browse buttons read the set again when pressed: another workstation may have
// added or deleted records since it was read.
void MasterScreen::browseAndShow(BrowseMove move)
{
    Recordset& rs = prod().dbrec;
    if (!prod().browse(rs, move))
        return;  // a failed read is told; the record shown stays
    if (rs.isEmpty()) {
        // Every record deleted elsewhere: none of the one shown stays.
        m_idBox->clear();
        clearFields();
        FillNameList();
        showNothingStored();
        return;
    }
    ShowRecord(rs);
}

void MasterScreen::cmdMoveFirst_Click() { browseAndShow(BrowseMove::First); }
void MasterScreen::cmdMovePrevious_Click() { browseAndShow(BrowseMove::Previous); }
void MasterScreen::cmdMoveNext_Click() { browseAndShow(BrowseMove::Next); }
void MasterScreen::cmdMoveLast_Click() { browseAndShow(BrowseMove::Last); }

// ---- New ------------------------------------------------------------------------------------

bool MasterScreen::cmdNew_Click()
{
    if (!cmdNew->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    newRecord();
    return true;
}

void MasterScreen::newRecord()
{
    // The key shown here is a proposal: Save takes the key inside its transaction,
    // so two workstations cannot write the same one.
    QString why;
    const int key = m_table->proposedKey(&why);
    // Without a usable key the screen stays as it was, and no new record is begun.
    if (key <= 0) {
        errorTail(QStringLiteral("The next key could not be read: ") + why, -1);
        return;
    }
    // Lets saveRecord tell an untouched proposal from a key the user typed.
    m_proposedKey = key;
    m_idBox->setText(QString::number(key));
    m_idBox->setEnabled(m_decl.keyTyped);
    clearFields();
    if (m_nameBox->isVisible())
        m_nameBox->setFocus();
    // These four states make up the mode for a new record: with Modify off, saveRecord adds a row,
    // and with Save on, correspondenceKey gives no key.
    cmdSave->setEnabled(true);
    cmdNew->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdModify->setEnabled(false);
    refreshCorrespondenceLabel(false);
    if (rightsValue() < rights::ViewNew)
        ApplyRights();  // a user without the right to add sees the key but cannot save
}

// ---- Save / Modify ------------------------------------------------------------------------

bool MasterScreen::cmdSave_Click()
{
    if (!cmdSave->isEnabled() || rightsValue() < rights::ViewNew)
        return false;
    return saveRecord();
}

bool MasterScreen::cmdModify_Click()
{
    if (!cmdModify->isEnabled() || rightsValue() < rights::ViewNewModify)
        return false;
    // saveRecord asks this again; asking here as well puts the lock's refusal before the message
    // about built-in records.
    if (lockRefuses())
        return false;
    if (isBuiltIn(shownKey())) {
        msgStop(m_decl.messages.modifyBuiltIn, messageBoxTitle());
        return false;
    }
    return saveRecord();
}

// The error tail gets the bare reason, or the user text if there is none; the message box shows
// the user text with the reason as a sentence on a second line.
void MasterScreen::failWrite(const QString& userText, const QString& reason)
{
    errorTail(reason.isEmpty() ? userText : reason, -1);
    msgStop(userText + (reason.isEmpty() ? QString() : QStringLiteral("\n") + sentence(reason)), messageBoxTitle());
}

void MasterScreen::tellRefusal(const MasterOutcome& refusal)
{
    msgBox(refusal.text, MsgButtons::Ok, refusal.icon, messageBoxTitle());
    if (refusal.reason == MasterOutcome::Reason::NameTaken || refusal.reason == MasterOutcome::Reason::KeyTaken)
        m_nameBox->setFocus();
}

// Shared by Save and Modify. Rights, lock, key, name, numbers and the screen's own checks come
// before the question to the user, so he is not asked to confirm an entry that these would refuse.
// A result of false means that the record was not saved.
bool MasterScreen::saveRecord()
{
    // Two separate questions: adding decides between a new row and a rewrite, while saveWords
    // picks the message texts and whether the browse set is read again.
    const bool adding = !cmdModify->isEnabled();
    const bool saveWords = cmdSave->isEnabled();
    // The right is checked here too, not only by the enabled buttons.
    if (rightsValue() < (adding ? rights::ViewNew : rights::ViewNewModify))
        return false;
    // A rewrite needs the key of a saved record, and an empty id box has none.
    if (!adding && !saveWords && m_idBox->text().trimmed().isEmpty())
        return false;
    if (lockRefuses())
        return false;

    // A key the user typed over the proposal is his own: kept when free. The
    // proposal left as it was is taken afresh inside the save.
    int key = adding ? 0 : shownKey();
    if (adding && m_decl.keyTyped) {
        // An empty box and a text that is no number both give 0 in shownKey, so they get the same
        // message as a typed 0.
        if (shownKey() <= 0) {
            msgStop(m_decl.messages.keyEmpty, messageBoxTitle());
            m_idBox->setFocus();
            return false;
        }
        // With 57 proposed, 57 left in the box keeps key at 0 and the table picks one, while 80
        // typed over it is passed on as 80.
        if (shownKey() != m_proposedKey)
            key = shownKey();
    }
    // Trimmed before the test, so a name made of blanks counts as empty.
    const QString name = m_nameBox->text().trimmed();
    if (name.isEmpty()) {
        msgBox(m_decl.messages.nameEmpty, MsgButtons::Ok, m_decl.messages.nameEmptyIcon, messageBoxTitle());
        m_nameBox->setFocus();
        return false;
    }
    // Comes before checkFields, so that the screen's own checks meet number boxes that have
    // already passed.
    if (!checkNumbers())
        return false;
    if (!checkFields())
        return false;
    if (!confirmWrite(saveWords, name))
        return false;

    // One transaction: the name and key checks, the key, the row and whatever the
    // screen writes with it, or nothing.
    clsProd& p = prod();
    // Both callbacks get the key that save settled on, which for a new record can differ from the
    // one shown. writeBefore may still change the column values; a false from writeRelated becomes
    // a failure and undoes the whole save.
    const MasterOutcome outcome = m_table->save(
        adding, key, name, collectValues(),
        [&](int written) {
            return writeRelated(p, written, adding)
                       ? MasterOutcome::ok()
                       : MasterOutcome::failed(QStringLiteral("the related rows could not be written"));
        },
        [&](int written, ColumnValues& values) { return writeBefore(p, written, adding, values); }, m_shownName);
    // A refusal is a rule at work, such as a name already taken, and brings its own text and icon.
    // Other results short of done go to failWrite.
    if (outcome.status == MasterOutcome::Status::Refused) {
        tellRefusal(outcome);
        if (outcome.reason == MasterOutcome::Reason::Gone)
            showAfterGone();
        else
            afterRefusal(outcome);
        return false;
    }
    if (!outcome.done()) {
        failWrite(saveWords ? m_decl.messages.notSaved : m_decl.messages.notModified, outcome.text);
        return false;
    }
    // Takes the place of the proposal, which another workstation may have used in the meantime.
    key = outcome.key;
    // Without this, a second Modify in a row would hand the table the name from before the first.
    m_shownName = name;
    if (adding) {
        m_idBox->setText(QString::number(key));
        m_idBox->setEnabled(false);
    }
    msgInfo(saveWords ? m_decl.messages.saved : m_decl.messages.modified, messageBoxTitle());
    FillNameList();
    if (saveWords) {
        // The new row joins the browse set; the boxes keep what was typed.
        Recordset& rs = p.dbrec;
        rs.Requery();
        rs.MoveLast();
        // Looks for the new key so that the set stands on the row just saved.
        for (int i = 0; i < rs.RecordCount(); ++i) {
            rs.moveTo(i);
            if (rs.value(m_decl.keyColumn).toInt() == key)
                break;
        }
        if (rs.atEnd())
            rs.MoveLast();
    }
    // Ends the mode for a new record: the id box now holds a saved key, so the buttons can follow
    // the rights again.
    ApplyRights();
    afterSave(key, adding);
    return true;
}

// Save asks a plain yes or no question. Modify brings its own icon and may bring its own title; an
// empty one falls back to the screen's usual title.
bool MasterScreen::confirmWrite(bool saveWords, const QString&)
{
    const MasterMessages& m = m_decl.messages;
    if (saveWords)
        return msgYesNo(m.confirmSave, messageBoxTitle());
    return msgBox(m.confirmModify, MsgButtons::YesNo, m.confirmModifyIcon,
                  m.confirmModifyTitle.isEmpty() ? messageBoxTitle() : m.confirmModifyTitle)
           == MsgAnswer::Yes;
}

// ---- Delete ----------------------------------------------------------------------------------

bool MasterScreen::cmdDelete_Click()
{
    // Delete asks for the highest right tested on this screen. Lock, empty id box and built-in
    // record are dealt with before the user is asked to confirm.
    if (!cmdDelete->isEnabled() || rightsValue() < rights::All)
        return false;
    if (lockRefuses())
        return false;
    const int key = shownKey();
    if (m_idBox->text().trimmed().isEmpty())
        return false;
    if (isBuiltIn(key)) {
        msgStop(m_decl.messages.deleteBuiltIn, messageBoxTitle());
        return false;
    }
    if (msgBox(m_decl.messages.confirmDelete, MsgButtons::YesNo, m_decl.messages.confirmDeleteIcon, messageBoxTitle())
        != MsgAnswer::Yes)
        return false;
    return deleteRecord();
}

// Deletes without asking, since cmdDelete_Click has already done so; a direct caller has to ask
// for himself.
bool MasterScreen::deleteRecord()
{
    clsProd& p = prod();
    // One transaction: the screen's refusals and the in-use checks, the related
    // rows and the row itself, or nothing.
    const MasterOutcome outcome = m_table->remove(
        shownKey(), [&](int key) { return checkDelete(p, key); },
        [&](int key) {
            return deleteRelated(p, key) ? MasterOutcome::ok()
                                         : MasterOutcome::failed(QStringLiteral("the related rows could not be deleted"));
        },
        m_nameBox->text());
    // A refused deletion leaves the record on screen, unless the row is already gone; then the
    // screen moves on as if it had deleted the row itself.
    if (outcome.status == MasterOutcome::Status::Refused) {
        tellRefusal(outcome);
        if (outcome.reason == MasterOutcome::Reason::Gone)
            showAfterGone();
        return false;
    }
    if (!outcome.done()) {
        failWrite(m_decl.messages.notDeleted, outcome.text);
        return false;
    }
    // Emptied before the message, so that Modify and Delete are off while the boxes still show the
    // deleted record.
    m_idBox->clear();
    ApplyRights();
    msgInfo(m_decl.messages.deleted, messageBoxTitle());
    showAfterDelete();
    // showAfterDelete has read the set again by now, so this tells the screen whether the last
    // record went.
    afterDelete(prod().dbrec.isEmpty());
    return true;
}

// Follows the steps of deleteRecord without its closing message, because the refusal has already
// been shown.
void MasterScreen::showAfterGone()
{
    // Deleted on another workstation a moment before: the list and the browse are
    // read again, as after a Delete.
    m_idBox->clear();
    showAfterDelete();
    afterDelete(prod().dbrec.isEmpty());
}

// Goes to the first record of the reread set, not to the neighbour of the deleted one.
void MasterScreen::showAfterDelete()
{
    FillNameList();
    Recordset& rs = prod().dbrec;
    rs.Requery();
    if (rs.isOpen() && !rs.isEmpty())
        moveAndShow(First);
    else
        newRecord();  // nothing left to show: the screen starts a new row
}

// ---- keys ------------------------------------------------------------------------------------

void MasterScreen::trimDescriptionOnFocus(QPlainTextEdit* box)
{
    // Takes off the one line break left behind when Enter on an empty last line moved on. If it
    // stayed, the next Enter would leave the box at once instead of adding a line.
    QString t = box->toPlainText();
    if (t.endsWith(QLatin1Char('\n'))) {
        t.chop(1);
        box->setPlainText(t);
    }
    box->moveCursor(QTextCursor::End);
}

// An enabled Save means that a new record is being entered; otherwise a saved one is on screen and
// Modify is the next step.
void MasterScreen::focusCommand()
{
    if (cmdSave->isEnabled())
        cmdSave->setFocus();
    else
        cmdModify->setFocus();
}

// Returning true swallows a key; what is not handled goes on to ScreenBase. Name box, plain text
// boxes and other controls have separate branches, because Enter works differently in each.
bool MasterScreen::eventFilter(QObject* watched, QEvent* e)
{
    const bool isName = watched == m_nameBox;
    auto* plain = qobject_cast<QPlainTextEdit*>(watched);
    const bool isDesc = plain && m_descriptions.contains(plain);
    const bool isMultiLine = plain && m_multiLines.contains(plain);
    if (watched == lstNames && e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
        lstNames_DblClick(lstNames->currentRow());
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Once a record is being edited, New and Delete stay off until the buttons are set again,
        // for instance by ApplyRights after a save or a browse.
        if (isTypingKey(k) && (isName || isDesc || m_typingWatched.contains(watched))) {
            cmdNew->setEnabled(false);
            cmdDelete->setEnabled(false);
        }
        if (isName) {
            // Enter and Backspace are put to nameKeyAllowed as well, so it has to accept Enter for
            // the rule below to be reached.
            if (isTypingKey(k) && !nameKeyAllowed(k->key()))
                return true;
            if (isEnter(k)) {
                // With "mar" typed and "Marble" selected by the search, Enter puts "Marble" in the
                // box. Only the name is copied; the record is not loaded. The test of isSelected
                // matters because a list can have a current entry that is not selected.
                if (QListWidgetItem* item = lstNames->currentItem(); item && item->isSelected())
                    m_nameBox->setText(item->text());
                focusNextChild();
                return true;
            }
        } else if (plain) {
            // Enter adds a line; Enter on an empty last line moves on.
            if ((isDesc || isMultiLine) && isEnter(k) && plain->toPlainText().endsWith(QLatin1Char('\n'))) {
                if (isDesc || watched == m_lastField)
                    focusCommand();
                else
                    focusNextChild();
                return true;
            }
        } else if (isEnter(k) && !(k->modifiers() & Qt::AltModifier)) {
            auto* combo = qobject_cast<QComboBox*>(watched);
            // While its list is open, the combo box needs Enter itself to take the entry, so the
            // key is passed on.
            if (!(combo && combo->view()->isVisible())) {
                if (watched == m_lastField)
                    focusCommand();
                else
                    focusNextChild();
                return true;
            }
        }
    } else if (e->type() == QEvent::KeyRelease && isName) {
        // The search waits for the release of the key, because at the press the box does not yet
        // hold the new text.
        auto* k = static_cast<QKeyEvent*>(e);
        // The release of Alt, Shift or Ctrl changes no name: an Alt key pressed in the
        // name box moves nothing in the list.
        const bool modifier = k->key() == Qt::Key_Alt || k->key() == Qt::Key_Shift || k->key() == Qt::Key_Control
                           || k->key() == Qt::Key_Meta || k->key() == Qt::Key_AltGr;
        if (!(k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35) && !modifier)
            SearchNameList();
    } else if (e->type() == QEvent::FocusIn && (isDesc || isMultiLine)) {
        trimDescriptionOnFocus(plain);
    }
    return ScreenBase::eventFilter(watched, e);
}

} // namespace velto
