#pragma once
// Makes every class a report file may hold known to the stream reader.
namespace kv {

// The window, its own controls and menus, the report's pages and bands, the
// controls placed on bands and the datasets; harmless to repeat.
void RegisterReportClasses();

}  // namespace kv
