// The message boxes of the program: a text, an optional caption, one OK.
#pragma once

#include <string>

class QWidget;

namespace pilestab {

class Messages {
public:
    virtual ~Messages() = default;
    // Modal: returns when the user has dismissed the box.
    virtual void show(const std::string& text, const std::string& caption = {}) = 0;
    // A question with "はい" and "いいえ", modal; true for "はい". A box
    // that cannot ask answers "いいえ", which changes nothing.
    virtual bool ask(const std::string& text, const std::string& caption) {
        (void)text;
        (void)caption;
        return false;
    }
};

class QtMessages : public Messages {
public:
    void show(const std::string& text, const std::string& caption) override;
    bool ask(const std::string& text, const std::string& caption) override;
};

}  // namespace pilestab
