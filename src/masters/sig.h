#pragma once

#include "framework/stdforms.h"

#include <array>

namespace engine {
class ViewCursor;
}

namespace framework {
class cmdmenu;
class fgetkey;
class fhelp;
class fpointer;
class getkey;
} // namespace framework

namespace masters {

// Document footers "單尾說明建立系統": one footer at a time of `SIG` (a two-character code and eight lines that
// the sales prints put at the foot of a document), edited through the document toolbar and the navigation
// bar in the order of the code. A footer's code is fixed once stored; a blank code is refused at save, as the
// customer window refuses one, because the sales windows could not pick a blank footer.
class sig : public framework::stdforms
{
    Q_OBJECT
public:
    explicit sig(QWidget *parent = nullptr);

    framework::fgetkey *codeBox() const { return m_code; }
    framework::getkey *lineBox(int n) const { return m_lines[size_t(n - 1)]; } // 1 … 8
    framework::cmdmenu *toolbar() const { return m_toolbar; }
    framework::fpointer *pointer() const { return m_pointer; }
    engine::ViewCursor *footers() const;

protected:
    void load() override;
    bool Init(const QVariantList &args) override;
    bool event(QEvent *e) override;

private:
    void save();
    void showLines();

    framework::fgetkey *m_code;
    std::array<framework::getkey *, 8> m_lines{};
    framework::fpointer *m_pointer;
    framework::cmdmenu *m_toolbar;
    framework::fhelp *m_help;
};

} // namespace masters
