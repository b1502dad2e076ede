/*
 * Gives the new-booking dialog its starting remark, the resources of a new group's members, and a
 * check made before anything is written. remarkTemplate reads the template file only when the
 * WithFrame flag is on, decodes it from Windows-1252, stores its line breaks the plan's way, and
 * cuts it to the Remarque column's size. newGroupMembers reads the plan's resources and passes
 * them, filtered by selector, to groupMemberResources. checkNewBooking checks a copy of the typed
 * booking, either as a whole booking or as a group head.
 */
#include "core/bookings/NewBooking.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/FreeResources.h"
#include "core/customers/PlanWriting.h"
#include "core/platform/AnsiText.h"
#include "core/platform/Folders.h"
#include "core/settings/OptionKeys.h"

#include <QFile>

namespace qdl {

std::optional<QString> remarkTemplate(const QString &withFrame, const QString &folder) {
    if (!flagOn(OptionId::Reservation_WithFrame, withFrame))
        return std::nullopt;
    QFile file(joinPath(folder, remarkTemplateName()));
    // A missing or unopenable file gives nothing, so the caller leaves the remark as it is.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = storedRemark(fromWindows1252(file.readAll()));
    const int limit = bookingColumnSize(QStringLiteral("Remarque"));
    QString cut = leftCharacters(text, limit);
    // If the cut ends on the CR of a CR LF pair, that CR is dropped. With a limit of 250 and a CR
    // at position 250, the remark keeps 249 characters.
    if (cut.size() < text.size() && cut.endsWith(QLatin1Char('\r')))
        cut.chop(1); // a line break is kept whole or not at all
    return cut;
}

DbRead<QStringList> newGroupMembers(const ConnectionPtr &plan, int selector,
                                    const QStringList &Free_Res, int requested) {
    QList<PlanResource> resources;
    DbRead<QStringList> members;
    members.status = readPlanResources(plan, &resources);
    // `value` is filled only when the resources were read; on failure it stays empty and `status`
    // holds the reason.
    if (members.ok())
        members.value =
            groupMemberResources(Free_Res, resourcesOfSelector(resources, selector), requested);
    return members;
}

BookingOutcome checkNewBooking(const Current_Booking &typed, qsizetype members) {
    // The check runs with no invoice number and group number 0, whatever the dialog holds in those
    // fields.
    Current_Booking first = typed;
    first.InvNb_L.clear();
    first.GroupNb_L = 0;
    if (typed.GroupId_L == GroupCode::Customer) {
        first.Split_L = SplitCode::Whole;
        return checkBooking(first);
    }
    first.Split_L = SplitCode::Head;
    first.Res_L.clear();
    const BookingOutcome head = checkBooking(first);
    if (!head)
        return head;
    // Zero members is refused only after the head itself has passed its check.
    if (members < 1)
        return BookingOutcome::refused(BookingMessage::NoResource);
    // Only the name of member number `members` is measured, in the plan's text length rather than
    // in QString characters.
    const QString last = groupMemberName(typed.Nom_L, int(members));
    if (planTextLength(last) > bookingColumnSize(QStringLiteral("Nom")))
        return BookingOutcome::refused(BookingMessage::NameTooLong, last);
    return BookingOutcome::done();
}

} // namespace qdl
