#pragma once
// Message boxes and input prompts. Every box carries the product name as its title and a text
// of the string table; the windows library installs the real boxes, tests install scripted
// answers and read back which string ids were shown.
#include <QString>
#include <optional>

namespace qdl {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRecord {
    int id = 0;   // string id without the language offset; 0 for a text of no id
    QString text; // the text as shown
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgAnswer defaultAnswer = MsgAnswer::Ok;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(const MessageRecord &message) = 0;
    // A one-line text prompt; nothing when cancelled.
    virtual std::optional<QString> prompt(const QString &label, const QString &initial) = 0;

    // The boxes in force. install() puts others in force (nullptr: the console fallback) and
    // returns the ones it replaces (see ScopedOverride).
    static MessageService &current();
    static MessageService *install(MessageService *service);
};

// The title of every box.
inline QString productName() {
    return QStringLiteral("Quendalimbar");
}

// Shows a text that is not in the string table (a system error, a file name).
MsgAnswer msgText(const QString &text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok,
                  MsgAnswer defaultAnswer = MsgAnswer::Ok);

} // namespace qdl
