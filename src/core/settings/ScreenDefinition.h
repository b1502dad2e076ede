#pragma once
// The screen definition of the station: its size in pixels into `Ecran_H` and `Ecran_V`, and its
// font class into `Ecran_F` ("S" small fonts, "L" large), as the board's layouts need them.
namespace qdl {

struct Global_State;

void measureScreen(Global_State &g);

} // namespace qdl
