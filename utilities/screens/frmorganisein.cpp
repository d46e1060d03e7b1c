#include "utilities/screens/frmorganisein.h"

#include "core/ui/windowplace.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velto {

frmOrganiseIn::frmOrganiseIn(QWidget* organiser, const QString& question, Kind kind, const QString& prefill)
    : QDialog(organiser, Qt::Dialog | Qt::FramelessWindowHint), m_kind(kind)
{
    setObjectName(QStringLiteral("frmOrganiseIn"));
    setModal(true);
    lbl = new QLabel(question, this);
    lbl->setObjectName(QStringLiteral("lbl"));
    lbl->setWordWrap(true);
    txtin = new QLineEdit(prefill, this);
    txtin->setObjectName(QStringLiteral("txtin"));
    txtin->setEchoMode(kind == Kind::Password ? QLineEdit::Password : QLineEdit::Normal);
    txtin->selectAll();
    cmdSave = new QPushButton(QStringLiteral("&OK"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setDefault(true);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        m_answer = m_kind == Kind::Password ? txtin->text() : txtin->text().trimmed();
        accept();
    });
    if (kind == Kind::Password) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(207, 207, 255));
        setPalette(p);
    }
    setStyleSheet(QStringLiteral("frmOrganiseIn { border: 1px solid #606080; }"));

    auto* row = new QHBoxLayout;
    row->addWidget(txtin, 1);
    row->addWidget(cmdSave);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 8, 8, 8);
    lay->addWidget(lbl);
    lay->addLayout(row);

    if (organiser) {
        // Under the organiser, but whole where the organiser is kept (the screen, or
        // the main window narrower than it): the organiser stands at the right edge
        // and is narrower than the box.
        resize(qMax(sizeHint().width(), 260), sizeHint().height());
        placeUnder(this, organiser, keepingArea(organiser, width(), organiser->frameGeometry()));
    }
    txtin->setFocus();
}

void frmOrganiseIn::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        m_answer.clear();
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

QString frmOrganiseIn::ask(QWidget* organiser, const QString& question, Kind kind, const QString& prefill)
{
    frmOrganiseIn box(organiser, question, kind, prefill);
    box.exec();
    return box.answer();
}

} // namespace velto
