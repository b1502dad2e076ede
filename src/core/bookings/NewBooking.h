#pragma once
// What the new-booking dialog works out without its window: the remark a new booking starts
// with, the resources of a new group's members, and the checks made before the user is asked
// anything and before anything is written.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qdl {

// The remark template: a text file in the program folder.
inline QString remarkTemplateName() {
    return QStringLiteral("Qdl_Remarks.txt");
}

// The remark of a new booking when the option WithFrame (`withFrame`) is on and the template
// exists in `folder`: the file's text read in Windows-1252, its line breaks as the plan stores
// them (CR LF), cut to the 250 characters of the remark column (never between a CR and its LF);
// an empty file gives an empty remark. Nothing when the option is off, or the file is missing
// or cannot be read: the remark then stays as it is.
std::optional<QString> remarkTemplate(const QString &withFrame, const QString &folder);

// The resources of the members of a new group of `requested` members: the free resources of
// `Free_Res` first, then the other resources of the category list position `selector` in board
// order that no member has yet (groupMemberResources). Shorter than `requested` when the
// category has no more resources; empty, with its status saying why, when the plan cannot be
// read.
DbRead<QStringList> newGroupMembers(const ConnectionPtr &plan, int selector,
                                    const QStringList &Free_Res, int requested);

// Whether `typed`, the values the dialog holds, can be written before anything is asked: as a
// single booking on its resource (GroupId_L "C"), or as the head of a group of `members`
// members ("A" or "L") whose last member's name ("name_n") must fit the name's column and
// which needs at least one member. The outcome names the first fault found.
BookingOutcome checkNewBooking(const Current_Booking &typed, qsizetype members);

} // namespace qdl
