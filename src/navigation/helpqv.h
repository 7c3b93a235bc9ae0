#pragma once

#include "framework/stdforms.h"

class QListWidget;
class QPlainTextEdit;

namespace navigation {

// The system help: the topics of the installation's help table `HELPQV` (framework/helptable.h) with the text
// of the chosen one. Without the table the help bar says so and nothing opens.
class helpqv : public framework::stdforms
{
    Q_OBJECT
public:
    explicit helpqv(QWidget *parent = nullptr);

protected:
    bool Init(const QVariantList &args) override;

private:
    void showTopic(int row);

    QListWidget *m_topics = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QStringList m_details;
};

} // namespace navigation
