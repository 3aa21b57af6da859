/*
 * Creates and destroys each connection's statement cache here, where StatementCache is a complete
 * type.
 */
#include "services/common/SqlConnection.h"

#include "services/common/StatementCache.h"

namespace services {

SqlConnection::SqlConnection() : statements(std::make_unique<StatementCache>(*this)) {}

SqlConnection::~SqlConnection() = default;

void SqlConnection::DropStatements() { statements.reset(); }

}  // namespace services
