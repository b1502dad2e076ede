#pragma once
// The whole plan-database layer in one include (see Connection.h for how it stands in for the
// connection, recordset and catalogue the program uses).
#include "platform/db/Catalog.h"
#include "platform/db/ColumnInfo.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DbStatus.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
