#pragma once

#include "framework/stdforms.h"

class QListWidget;
class QPlainTextEdit;

namespace navigation {

// The system help: the topics of the installation's help table `HELPQV` (a dBase table in the program folder,
// its name in any letter case) with the text of the chosen one. The table's field `topic` (else its first text
// field) names a topic and `details` (else its first memo field) holds its text. Without the table the help
// bar says so and nothing opens.
class helpqv : public framework::stdforms
{
    Q_OBJECT
public:
    explicit helpqv(QWidget *parent = nullptr);

    // The help table's path, empty when the installation has none.
    static QString tablePath();

protected:
    bool Init(const QVariantList &args) override;

private:
    void showTopic(int row);

    QListWidget *m_topics = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QStringList m_details;
};

} // namespace navigation
