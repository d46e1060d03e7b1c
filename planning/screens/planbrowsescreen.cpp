/*
 * Builds the command row shared by browse screens and steps through the stored records behind it.
 * Each button's click calls the matching handler, Close calling closeScreen(). The four browse
 * handlers all go through browse(), which gets a fresh position from m_ids and hands it to
 * showAt(), and that has showStored() load the record. Enabling depends on the user's rights,
 * m_shownId and m_readFailed, so addCommandButtons() must run before setButtonsByRights() or
 * modifyAllowed(), which use the button pointers.
 */
#include "planning/screens/planbrowsescreen.h"

#include "core/platform/rights.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace velto {

QHBoxLayout* PlanBrowseScreen::addCommandButtons() { return addCommandButtons(CommandNames()); }

QHBoxLayout* PlanBrowseScreen::addCommandButtons(const CommandNames& names)
{
    auto btn = [this, &names](const char* name, const QString& caption, int width = 0) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Inside a dialog, an auto-default button would be pressed by Enter; turning that off
        // keeps Enter for the entry fields.
        b->setAutoDefault(false);
        // A width of 0 falls back to names.width; the browse buttons pass 40 and stay narrow.
        b->setMinimumWidth(width > 0 ? width : names.width);
        return b;
    };
    cmdNew = btn("cmdNew", QStringLiteral("&New"));
    cmdSave = btn("cmdSave", QStringLiteral("&Save"));
    cmdModify = btn("cmdModify", QStringLiteral("&Modify"));
    cmdDelete = btn("cmdDelete", QStringLiteral("&Delete"));
    cmdMoveFirst = btn(names.first, QStringLiteral("|<<"), 40);
    cmdMovePrevious = btn(names.previous, QStringLiteral("<<"), 40);
    cmdMoveNext = btn(names.next, QStringLiteral(">>"), 40);
    cmdMoveLast = btn(names.last, QStringLiteral(">>|"), 40);
    cmdPrint = btn("cmdPrint", names.print);
    cmdExit = btn(names.exit, QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdModify, cmdDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdMoveFirst, cmdMovePrevious, cmdMoveNext, cmdMoveLast})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdModify, &QPushButton::clicked, this, [this] { cmdModify_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdMoveFirst, &QPushButton::clicked, this, [this] { cmdMoveFirst_Click(); });
    connect(cmdMovePrevious, &QPushButton::clicked, this, [this] { cmdMovePrevious_Click(); });
    connect(cmdMoveNext, &QPushButton::clicked, this, [this] { cmdMoveNext_Click(); });
    connect(cmdMoveLast, &QPushButton::clicked, this, [this] { cmdMoveLast_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeScreen(); });
    return buttons;
}

void PlanBrowseScreen::setButtonsByRights()
{
    // Enabled first, so that a Print disabled by an earlier call comes back unless the rights
    // below refuse it again.
    cmdPrint->setEnabled(true);
    const RightsButtons b = rightsButtons(rightsValue());
    if (b.known) {
        cmdNew->setEnabled(b.cmdNew);
        cmdModify->setEnabled(b.cmdModify);
        cmdDelete->setEnabled(b.cmdDelete);
        // Save starts disabled whatever the rights; modifyAllowed() takes an enabled Save as a
        // reason to refuse.
        cmdSave->setEnabled(false);
        if (rightsValue() <= rights::View)
            cmdPrint->setEnabled(false);
    }
    // Nothing stored shown, or a record read only in part: a Modify would store what
    // the screen has over the whole record.
    if (m_shownId <= 0 || m_readFailed) {
        cmdModify->setEnabled(false);
        cmdDelete->setEnabled(false);
    }
}

bool PlanBrowseScreen::modifyAllowed() const
{
    // Tests the conditions themselves, not whether cmdModify is enabled.
    return rightsButtons(rightsValue()).cmdModify && m_shownId > 0 && !m_readFailed && !cmdSave->isEnabled();
}

bool PlanBrowseScreen::deleteAllowed()
{
    // lockRefuses() comes last, so it is asked only once rights and record already permit the
    // delete.
    return rightsButtons(rightsValue()).cmdDelete && m_shownId > 0 && !m_readFailed && !lockRefuses();
}

void PlanBrowseScreen::showAt(int pos)
{
    // The grid is left even when pos turns out to be out of range; the record shown then stays.
    leaveGrid();
    if (pos < 0 || pos >= m_ids.size())
        return;
    // The position moves before the record is loaded, so the next Previous or Next counts from
    // this one.
    m_ids.standAt(pos);
    showStored(m_ids.at(pos));
}

// The browse buttons read the records again when pressed: another workstation may
// have stored or deleted some since. A failed read has been told by prod(); the
// record shown stays.
void PlanBrowseScreen::browse(BrowseMove move)
{
    leaveGrid();
    const auto step = m_ids.move(move);
    if (step.failed)
        return;
    // A negative index without a failure means there is no record to stand on, so the screen shows
    // its empty state.
    if (step.index < 0)
        showNothingStored();
    else
        showAt(step.index);
}

void PlanBrowseScreen::cmdMoveFirst_Click() { browse(BrowseMove::First); }
void PlanBrowseScreen::cmdMovePrevious_Click() { browse(BrowseMove::Previous); }
void PlanBrowseScreen::cmdMoveNext_Click() { browse(BrowseMove::Next); }
void PlanBrowseScreen::cmdMoveLast_Click() { browse(BrowseMove::Last); }

} // namespace velto
