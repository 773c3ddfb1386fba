#pragma once
// Makes the database components and data-aware controls known to the stream
// reader by name.
namespace kv {

// Registers TQuery, TDataSource, TDBEdit, TDBMemo and TDBImage; harmless to repeat.
void RegisterDBClasses();

}  // namespace kv
