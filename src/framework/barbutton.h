#pragma once

class QPushButton;

namespace framework {

// The captions of a button of the toolbar (cmdmenu) or the navigation bar (fpointer): its object name, caption
// and tip in both wordings, and the access key pressed with Alt.
struct BarButtonText
{
    const char16_t *name;
    const char16_t *caption;
    char16_t key;
    const char16_t *tip;
    const char16_t *englishCaption;
    const char16_t *englishTip;
};

// Names the button and gives it its caption with the access key and its tip, in the English wording when
// `english` (the English switch of the settings).
void applyBarButtonText(QPushButton *button, const BarButtonText &text, bool english);

} // namespace framework
