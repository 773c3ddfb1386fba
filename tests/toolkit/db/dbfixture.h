/*
 * DbTest builds a fresh sample database for its backend parameter in SetUp, along with a root
 * component that owns every query made by NewQuery. TearDown frees that root before dropping the
 * database. Derived suites are instantiated with BackendParamName, so each run is named after its
 * backend.
 */
#pragma once
// The fixture of the suites that run on both databases.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "testdatabase.h"
#include "toolkit/core/component.h"
#include "toolkit/core/exceptions.h"
#include "toolkit/core/strings.h"
#include "toolkit/db/query.h"

namespace kvtest {

class DbTest : public ::testing::TestWithParam<TBackend> {
protected:
  void SetUp() override {
    // Without PostgreSQL settings, the run fails when the server is required and is skipped
    // otherwise.
    if (GetParam() == TBackend::PostgreSQL && PostgresSettings().empty()) {
      if (PostgresRequired()) FAIL() << "PostgreSQL test server not available: KV_TEST_PG is not set";
      GTEST_SKIP() << "PostgreSQL not available: run the suite with `make test` to start a server";
    }
    FDb = std::make_unique<TTestDatabase>(GetParam());
    FDb->CreateSampleTables();
    FRoot = new kv::TComponent(nullptr);
  }
  void TearDown() override {
    if (FRoot) FRoot->Free();
    FDb.reset();
  }
  // A query on the test database, owned by the fixture.
  kv::TQuery* NewQuery(const std::string& sql, const std::string& name = "") {
    kv::TQuery* q = kv::TQuery::Create(FRoot);
    if (!name.empty()) q->SetName(name);
    q->SetDatabaseName(TTestDatabase::Alias);
    q->SQL()->SetText(sql);
    return q;
  }
  TTestDatabase& Db() { return *FDb; }
  kv::TComponent* Root() { return FRoot; }

private:
  std::unique_ptr<TTestDatabase> FDb;
  kv::TComponent* FRoot = nullptr;
};

// Turns the backend parameter into the suffix of each test's name.
inline std::string BackendParamName(const ::testing::TestParamInfo<TBackend>& info) {
  return BackendName(info.param);
}

}  // namespace kvtest
