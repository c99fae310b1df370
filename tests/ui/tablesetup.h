#pragma once
// Lays a harness client's table out for a screen size, as start-up does.

#include <QSize>

#include "client/ui/layout.h"
#include "client/ui/picturetables.h"
#include "client/ui/tablereset.h"
#include "support/harness.h"

namespace tarvel::testing {

inline void LayOut(Harness& h, QSize screen) {
  h.host.screenSize = screen;
  Client& c = h.client;
  c.layout.SizeWindow();
  InitPictureTables(c.pictures, c.layout.TableScale);
  c.layout.simpleinit();
  c.screen.MainForm().visible = true;
  c.layout.showinit();
  ResetTable(c);
}

}  // namespace tarvel::testing
