#pragma once
// The program's help window: one shared window showing a help page of the Help
// folder, with the links between pages working inside it.
#include <QDialog>

class QTextBrowser;

namespace velto {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (an existing file) in the shared window, maximised and in front.
    static void showPage(const QString& path);
    // The shared window, or nullptr before the first page was shown.
    static HelpWindow* current();

    QString pagePath() const;
    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

} // namespace velto
