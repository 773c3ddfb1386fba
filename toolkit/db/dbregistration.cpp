/*
 * Registers the five database classes with the class registry in one call, so the stream reader
 * can create them by name.
 */
#include "toolkit/db/dbregistration.h"

#include "toolkit/core/classregistry.h"
#include "toolkit/db/datasource.h"
#include "toolkit/db/dbedit.h"
#include "toolkit/db/dbimage.h"
#include "toolkit/db/dbmemo.h"
#include "toolkit/db/query.h"

namespace kv {

void RegisterDBClasses() { RegisterClasses<TQuery, TDataSource, TDBEdit, TDBMemo, TDBImage>(); }

}  // namespace kv
