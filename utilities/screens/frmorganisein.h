#pragma once
// frmOrganiseIn: the organiser's one-line input box, shown modally at the
// organiser's left edge just below it, kept whole on the screen. Passwords are
// masked and kept exactly as typed (blanks belong to a password); other answers are
// trimmed. OK or Enter gives the answer, Esc an empty one.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velto {

class frmOrganiseIn : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Password, Plain };

    frmOrganiseIn(QWidget* organiser, const QString& question, Kind kind, const QString& prefill = QString());

    // Asks and waits for the answer.
    static QString ask(QWidget* organiser, const QString& question, Kind kind, const QString& prefill = QString());

    QLabel* lbl = nullptr;
    QLineEdit* txtin = nullptr;
    QPushButton* cmdSave = nullptr;

    QString answer() const { return m_answer; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    Kind m_kind;
    QString m_answer;
};

} // namespace velto
