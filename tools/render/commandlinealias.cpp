#include "tools/render/commandlinealias.h"

#include <QUrl>

#include "toolkit/db/session.h"
#include "tools/render/renderoptions.h"

namespace kv {

namespace {

bool IsPostgresUrl(const std::string& target) {
  return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

TAliasParams PostgresParams(const std::string& name, const std::string& target) {
  const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
  const std::string database = url.path().mid(1).toStdString();
  if (!url.isValid() || url.host().isEmpty() || database.empty())
    throw EUsageError("--alias " + name + ": '" + target + "' is no postgresql://user:password@host:port/database URL");
  TAliasParams params;
  params["Host"] = url.host().toStdString();
  if (url.port() > 0) params["Port"] = std::to_string(url.port());
  params["User"] = url.userName(QUrl::FullyDecoded).toStdString();
  params["Password"] = url.password(QUrl::FullyDecoded).toStdString();
  params["Database"] = database;
  return params;
}

}  // namespace

void AddCommandLineAlias(const std::string& name, const std::string& target) {
  if (IsPostgresUrl(target)) {
    Session().AddAlias(name, "QPSQL", PostgresParams(name, target));
  } else {
    TAliasParams params;
    params["Database"] = target;
    Session().AddAlias(name, "QSQLITE", params);
  }
  Session().Connection(name);
}

}  // namespace kv
