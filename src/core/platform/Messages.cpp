#include "core/platform/Messages.h"

#include "core/platform/SeamSlot.h"

#include <cstdio>

namespace qdl {

namespace {
// Without windows (before the windows library installs its boxes) a message goes to the
// standard error and takes its default answer.
class ConsoleMessages : public MessageService {
public:
    MsgAnswer show(const MessageRecord &m) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(productName()), qPrintable(m.text));
        return m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override {
        return std::nullopt;
    }
};

ConsoleMessages console;
SeamSlot<MessageService> slot(console);
} // namespace

MessageService &MessageService::current() {
    return slot.current();
}

MessageService *MessageService::install(MessageService *service) {
    return slot.install(service);
}

MsgAnswer msgText(const QString &text, MsgIcon icon, MsgButtons buttons, MsgAnswer defaultAnswer) {
    MessageRecord m;
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    m.defaultAnswer = defaultAnswer;
    return MessageService::current().show(m);
}

} // namespace qdl
