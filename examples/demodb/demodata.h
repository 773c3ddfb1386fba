#pragma once
// The demo database: customers, employees with photos, parts, orders and order
// items, made deterministically from a fixed seed.
#include <string>

struct DemoOptions {
  std::string Output = "demo.sqlite";
  // 1 gives 50 customers and 400 orders (about 1,400 order items); the counts of
  // customers, orders and items grow with it.
  int Scale = 1;
};

// Writes the database to a temporary file beside Output and renames it, so that
// a failed run leaves no half-written database. Raises std::runtime_error.
void WriteDemoDatabase(const DemoOptions& options);
