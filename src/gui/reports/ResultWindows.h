#pragma once
// The entries of the booking results, the availability view and the publishing of
// availability: M_BookingResult, M_Availability, M_Ombrelastica and M_AvailabilityOnline.
namespace qdl {

class WindowOpeners;
void registerResultWindows(WindowOpeners &openers);

} // namespace qdl
