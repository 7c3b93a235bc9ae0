#pragma once

#include "framework/stdforms.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace script {
class ScriptHost;
}

namespace framework {

// The service console "參數設定管理系統": a character screen of 20 rows by 70 columns for the technician who
// installs or services the system, opened by the start-up instead of the system while the marker file
// `sysinit.exe` is beside the program. From its menu the technician changes one character of settings strings
// 1 to 9 and 0 (keys 1 to 9 and A), sets a public value by its name (B), runs statements of the site-program
// interpreter (C; each is written to the activity log), sets the temporary folder (G; a folder the settings
// windows refuse is refused), tests a database server connection (J: a connection opened with the user and
// password typed there, whose handle goes to `_xconnectionid`; the password serves that connection only) and turns on
// the page-range prompt of the older print routine (K). Every change is written to the settings file at once. Key 0, an
// empty name under B or an empty server under J end it.
//
// The screen is redrawn after every entry; its menu and messages follow the English switch (0/97 "!") at each
// redraw, the title keeps the wording it opened with. The menu, the prompt and the inputs are the children
// "screen", "prompt", "input1", "prompt2" and "input2"; Enter confirms an input (in the first of two inputs it
// moves to the second).
class qvtool : public stdforms
{
    Q_OBJECT

public:
    explicit qvtool(QWidget *parent = nullptr);
    ~qvtool() override;

    // Opens the console modally and returns when the technician ends it (what the start-up's init calls).
    static void run();

    enum class Step { Choice, Position, Character, VariableName, VariableValue, Command, TempPath, Server, Login };
    Step step() const { return m_step; }
    // The lines of the screen above the prompt (the menu) and below it (the footer).
    QStringList screenLines() const;

protected:
    void formInit() override;

private:
    void confirm();
    void redraw();
    void ask(Step step, const QString &prompt, const QString &value, int maxLength, int shownColumns,
             const QString &prompt2 = QString(), const QString &value2 = QString());
    void backToMenu(const QString &choice);
    void choose(const QString &key);
    void box(const QString &text);
    bool saveSettings();
    void runCommand(const QString &statement);
    void testConnection();
    QString text(const char16_t *chinese, const char16_t *english) const;

    Step m_step = Step::Choice;
    QChar m_stringKey; // the settings string of keys 1 to 9 and A
    int m_position = 1;
    QString m_variable;
    QString m_server, m_database;
    QLabel *m_screen = nullptr;
    QLabel *m_prompt = nullptr;
    QLabel *m_prompt2 = nullptr;
    QLabel *m_footer = nullptr;
    QLineEdit *m_input = nullptr;
    QLineEdit *m_input2 = nullptr;
    std::unique_ptr<script::ScriptHost> m_interpreter;
};

// Registers the console under its name "qvtool" (framework::createWindow).
void registerServiceConsole();

} // namespace framework
