// The data components: session, database connection, table, query, fields, data source and grid.
#pragma once

#include "DBGrid.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Database.h"
#include "Fields.h"
#include "Query.h"
#include "Session.h"
#include "Table.h"
