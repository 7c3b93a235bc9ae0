#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace framework {

// The installation's help table `HELPQV`: a dBase table in the program folder, its name in any letter case, one
// topic a row. The field `topic` (else the table's first text field) names a topic, `details` (else its first
// memo field) holds its text. Both the system menu's help window and the help panel of the windows read it.
struct HelpTopic
{
    QString topic; // without trailing blanks
    QString details;
};

// The help table's path, empty when the installation has none.
QString helpTablePath();
// The topics in file order (rows marked deleted left out); nullopt, with the reason, when the installation has
// no help table or it cannot be read.
std::optional<QList<HelpTopic>> readHelpTable(QString *error = nullptr);
// The topic a window's help code ("CH03") names: the first whose title is the code, else the first whose title
// begins with it ("CH03 銷貨單輸入"), letter case aside; null when none does.
const HelpTopic *findHelpTopic(const QList<HelpTopic> &topics, const QString &code);

} // namespace framework
