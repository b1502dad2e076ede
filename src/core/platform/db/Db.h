#pragma once
// The whole plan-database layer in one include (see Connection.h for how it stands in for the
// connection, recordset and catalogue the program uses).
#include "core/platform/db/Catalog.h"
#include "core/platform/db/ColumnInfo.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Connection.h"
#include "core/platform/db/DbStatus.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"
