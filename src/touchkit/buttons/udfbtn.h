#pragma once

#include <QPushButton>

namespace touchkit {

// `udfbtn`: a command button a touch host places as often as it likes, each under a name of its own. A touch runs
// the site program named after the instance (its name trimmed, then "_click") without arguments and waits for it;
// what the program changed stays. The program is found only in the installation's prg/ folder, by a name of
// letters, digits and "_" alone, and runs in its window's own host (its form, its data session and its time limit),
// so a site program reaches no more than any other program of the window. A missing program, a name of other
// characters and any error of the program show "W程式檔" + the program's name + "未建立,請先建立!"; the file and
// line of an error go to the log for the site's developer.
class udfbtn : public QPushButton
{
    Q_OBJECT
public:
    explicit udfbtn(const QString &name, QWidget *parent = nullptr);

    // The program an instance runs: its name trimmed, then "_click".
    static QString programName(const QString &instanceName);
    // Whether a program name may be looked up: letters A–Z and a–z, digits and "_" only.
    static bool isPlainName(const QString &programName);

    // The touch: false when nothing ran or the program failed (after the message).
    bool runProgram();
};

} // namespace touchkit
