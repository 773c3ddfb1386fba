/*
 * Registers every class a report window's text may name, so the stream reader can create each of
 * them.
 */
#include "designer/childwin/reportclasses.h"

#include "controls/kvwinprocs.h"
#include "controls/stretchhandles.h"
#include "designer/childwin/mdichild.h"
#include "report/kvband.h"
#include "report/kvreport.h"
#include "report/reportpage.h"
#include "toolkit/controls/registration.h"
#include "toolkit/core/classregistry.h"
#include "toolkit/db/dbregistration.h"

namespace kv {

void RegisterReportClasses() {
  RegisterControlClasses();
  RegisterDBClasses();
  // Adds the window, its handles and menus, and the report, page and band classes on top of the
  // control and data classes.
  RegisterClasses<TMDIChild, TStretchHandles, TKVWinProcs, TKVReport, TKVReportPage, TKVBand>();
}

}  // namespace kv
