#pragma once
// The real message boxes and text prompts, titled with the product name.
#include "core/platform/Messages.h"

namespace qdl {

class QtMessages : public MessageService {
public:
    MsgAnswer show(const MessageRecord &message) override;
    std::optional<QString> prompt(const QString &label, const QString &initial) override;
};

} // namespace qdl
