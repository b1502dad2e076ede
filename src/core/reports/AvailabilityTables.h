#pragma once
// The availability tables: for a number of days from today, how many resources of each
// category are free each night, and whether each resource is free each night. The board's
// availability view reads the counts; the published availability files read the flags.
//
// Day index 0 is today; a booking occupies its arrival night up to the night before its
// departure. Resources whose name ends in "*" count nowhere and their bookings change nothing.
// A resource whose category lies outside 0 to 5 counts in no category (its flags are kept).
#include "core/reports/BookingResults.h"

#include <array>
#include <vector>

namespace qdl {

// A booking of the period (RQ_Free): its resource and its two dates.
struct FreeBooking {
    QString Resource;
    QDate Date_Deb;
    QDate Date_Fin;
};

class AvailabilityTables {
public:
    static constexpr int Categories = 7; // 0 to 5 used, 6 spare

    // Tables of `nbDays` days (plus the spare day) for `nbResources` resources (plus the spare
    // one), every resource free.
    void reset(int nbDays, int nbResources);

    int nbDays() const { return nbDays_; }
    int nbResources() const { return nbResources_; }

    // Avail_Count(c): the counted resources of category c.
    int Avail_Count(int c) const { return count_[size_t(c)]; }
    // Avail_Free(d, c): the resources of category c free on night d (below 0 when bookings of
    // one resource overlap).
    int Avail_Free(int d, int c) const { return free_[size_t(d)][size_t(c)]; }
    // Avail_Flag(d, r): resource r (its place in the board's list) free on night d.
    bool Avail_Flag(int d, int r) const {
        return flags_[size_t(d) * size_t(nbResources_ + 1) + size_t(r)] != 0;
    }

    // Builds the tables from the resources in board order and the bookings of the period from
    // `today` for `nbDays` days. False (and every table empty) when there is no resource.
    bool build(const QList<RowResource> &resources, const QList<FreeBooking> &bookings, QDate today,
               int nbDays);

private:
    int nbDays_ = 0;
    int nbResources_ = 0;
    std::array<int, Categories> count_{};
    std::vector<std::array<int, Categories>> free_;
    std::vector<char> flags_;
};

// Builds `tables` for the open plan: its resources (walking RR) and the bookings of RQ_Free
// from today for `NbDays` days. The answer: the resources the tables were built for, in board
// order; Flg_OkCl: whether the plan has one. A read the plan refused stops there: `tables` are
// left as they were and Flg_OkCl is false.
DbRead<QList<RowResource>> SetAvailabilityTables(Global_State &g, int NbDays,
                                                 AvailabilityTables &tables);

} // namespace qdl
