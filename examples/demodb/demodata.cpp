/*
 * Builds the demo SQLite database from a fixed seed. WriteDemoDatabase opens a temporary file
 * beside the target, CreateTables makes the five tables, and FillTables inserts customers,
 * employees, parts, then orders with their items. All of this goes through the Exec, Prepare and
 * Run helpers, which turn any SQL failure into std::runtime_error. Every random value comes from
 * one Random object in a fixed order of calls, so adding, removing or reordering a draw changes
 * every value after it. Only after the commit is the temporary file renamed over the target.
 */
#include "demodata.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "photo.h"

namespace {

// A small deterministic generator (SplitMix64): the same seed gives the same file.
class Random {
public:
  explicit Random(uint64_t seed) : FState(seed) {}
  // Each call adds a constant to the state and mixes the sum, so the n-th output depends only on
  // the seed and n.
  uint64_t Next() {
    uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Inclusive on both ends: Between(1, 6) is 1 plus Next() % 6, so 1 to 6. high must not be below
  // low.
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1)); }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) { return items[Next() % N]; }
  // Chance(25) is true when Between(1, 100) gives 1 to 25, about one call in four.
  bool Chance(int percent) { return Between(1, 100) <= percent; }

private:
  uint64_t FState;
};

const char* const kFirstNames[] = {"Anna", "Ben", "Clara", "David", "Elena", "Felix", "Greta", "Hugo", "Ines",
                                   "Jonas", "Karin", "Lukas", "Maria", "Nils", "Olga", "Paul", "Rosa", "Simon",
                                   "Tina", "Victor", "Wanda", "Yusuf", "Zoe", "Marco", "Sofia", "Pierre"};
const char* const kLastNames[] = {"Adler", "Becker", "Costa", "Dubois", "Eriksen", "Fischer", "Garcia", "Hansen",
                                  "Ivanova", "Jansen", "Keller", "Larsen", "Moreau", "Novak", "Olsen", "Peters",
                                  "Rossi", "Schmidt", "Torres", "Vogel", "Weber", "Young", "Zimmermann", "Bianchi"};
const char* const kCompanyWords[] = {"Alpine", "Harbour", "Northwind", "Blue Lake", "Summit", "Riverside",
                                     "Oakwood", "Silverline", "Meridian", "Crescent", "Evergreen", "Granite",
                                     "Lighthouse", "Pioneer", "Redwood", "Sunrise"};
const char* const kCompanyKinds[] = {"Trading", "Outfitters", "Supplies", "Marine", "Sports", "Diving",
                                     "Adventures", "Equipment", "Travel", "Retail"};
const char* const kCompanyForms[] = {"Ltd", "GmbH", "Inc.", "S.A.", "& Co.", "AB", "B.V."};
struct City {
  const char* Name;
  const char* Country;
  const char* Zip;
  const char* Phone;
};
const City kCities[] = {{"London", "United Kingdom", "EC1A", "+44 20"},   {"Hamburg", "Germany", "20095", "+49 40"},
                        {"Lyon", "France", "69001", "+33 4"},             {"Milan", "Italy", "20121", "+39 02"},
                        {"Madrid", "Spain", "28001", "+34 91"},           {"Rotterdam", "Netherlands", "3011", "+31 10"},
                        {"Gothenburg", "Sweden", "411 01", "+46 31"},     {"Vienna", "Austria", "1010", "+43 1"},
                        {"Zurich", "Switzerland", "8001", "+41 44"},      {"Porto", "Portugal", "4000", "+351 22"},
                        {"Boston", "United States", "02108", "+1 617"},   {"Toronto", "Canada", "M5H", "+1 416"}};
const char* const kStreets[] = {"High Street", "Harbour Road", "Market Square", "Station Road", "Lindenallee",
                                "Rue de la Paix", "Via Roma", "Calle Mayor", "Kingsway", "Parkweg", "Main Street"};
const char* const kTitles[] = {"Sales Representative", "Sales Manager", "Account Executive", "Buyer",
                               "Customer Service", "Regional Director"};
struct PartKind {
  const char* Category;
  const char* Names[4];
  int LowPrice;
  int HighPrice;
};
const PartKind kPartKinds[] = {
    {"Regulators", {"First Stage Regulator", "Octopus Regulator", "Balanced Regulator", "Cold Water Regulator"}, 120, 640},
    {"Masks", {"Low Volume Mask", "Frameless Mask", "Panorama Mask", "Prescription Mask"}, 25, 140},
    {"Fins", {"Open Heel Fins", "Full Foot Fins", "Split Fins", "Travel Fins"}, 40, 190},
    {"Suits", {"Shorty 3mm", "Full Suit 5mm", "Semi-Dry 7mm", "Drysuit"}, 90, 1400},
    {"Computers", {"Wrist Computer", "Console Computer", "Air Integrated Computer", "Dive Watch"}, 180, 1100},
    {"Lights", {"Primary Torch", "Backup Light", "Strobe", "Video Light"}, 30, 520}};
const char* const kShipVia[] = {"UPS", "DHL", "FedEx", "Post", "Courier"};

// For one-off statements; the exception text carries both the driver's error and the SQL.
void Exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error("demodb: " + q.lastError().text().toStdString() + "\nSQL: " + sql.toStdString());
}

QSqlQuery Prepare(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.prepare(sql)) throw std::runtime_error("demodb: " + q.lastError().text().toStdString());
  return q;
}

// Binds values by position in vector order, index 0 to the first '?', then executes; the same
// prepared query is reused for each row.
void Run(QSqlQuery& q, const std::vector<QVariant>& values) {
  for (size_t i = 0; i < values.size(); ++i) q.bindValue(static_cast<int>(i), values[i]);
  if (!q.exec()) throw std::runtime_error("demodb: " + q.lastError().text().toStdString());
}

// Negative offsets go back from the base day: IsoDate(-1) is 2021-12-31, and IsoDate(1094) is
// 2024-12-30.
QString IsoDate(int dayOffset) {  // days after 2022-01-01
  return QDate(2022, 1, 1).addDays(dayOffset).toString(Qt::ISODate);
}

// Amounts are kept as integer cents and written as text with two decimals: 12999 becomes 129.99.
QString Money(int cents) { return QString::number(cents / 100.0, 'f', 2); }

void CreateTables(QSqlDatabase& db) {
  Exec(db, "CREATE TABLE customers (id INTEGER PRIMARY KEY, company VARCHAR(40), contact VARCHAR(40), "
           "street VARCHAR(40), city VARCHAR(30), zip VARCHAR(10), country VARCHAR(20), phone VARCHAR(20), "
           "since DATE, credit_limit NUMERIC(10,2), vip BOOLEAN)");
  Exec(db, "CREATE TABLE employees (id INTEGER PRIMARY KEY, first_name VARCHAR(20), last_name VARCHAR(20), "
           "title VARCHAR(30), hire_date DATE, salary NUMERIC(10,2), photo GRAPHIC, notes MEMO)");
  Exec(db, "CREATE TABLE parts (id INTEGER PRIMARY KEY, description VARCHAR(40), category VARCHAR(20), "
           "list_price NUMERIC(10,2), cost NUMERIC(10,2), on_hand INTEGER)");
  Exec(db, "CREATE TABLE orders (id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customers(id), "
           "employee_id INTEGER REFERENCES employees(id), order_date DATE, ship_date DATE, ship_via VARCHAR(20), "
           "paid BOOLEAN, total NUMERIC(12,2))");
  Exec(db, "CREATE TABLE order_items (order_id INTEGER REFERENCES orders(id), item_no INTEGER, "
           "part_id INTEGER REFERENCES parts(id), quantity INTEGER, unit_price NUMERIC(10,2), discount FLOAT, "
           "PRIMARY KEY (order_id, item_no))");
}

void FillTables(QSqlDatabase& db, int scale) {
  Random rnd(20240601);
  // Only customers and orders grow with scale; employees and parts stay fixed, so their ids stay
  // 1..12 and 1..60.
  const int customers = 50 * scale, employees = 12, parts = 60, orders = 400 * scale;

  QSqlQuery customer = Prepare(db, "INSERT INTO customers VALUES (?,?,?,?,?,?,?,?,?,?,?)");
  for (int id = 1; id <= customers; ++id) {
    const City& city = rnd.Pick(kCities);
    QString company = QString("%1 %2 %3").arg(rnd.Pick(kCompanyWords), rnd.Pick(kCompanyKinds), rnd.Pick(kCompanyForms));
    QString contact = QString("%1 %2").arg(rnd.Pick(kFirstNames), rnd.Pick(kLastNames));
    QString street = QString("%1 %2").arg(rnd.Between(1, 180)).arg(rnd.Pick(kStreets));
    QString phone = QString("%1 %2 %3").arg(city.Phone).arg(rnd.Between(100, 999)).arg(rnd.Between(1000, 9999));
    // A braced list is evaluated left to right, so the draws inside it happen in written order.
    // The since date is up to 3000 days before 2022-01-01. The credit limit is a 100.00 step from
    // 1000.00 to 50000.00, e.g. 37 × 10000 cents gives 3700.00.
    Run(customer, {id, company, contact, street, city.Name, city.Zip, city.Country, phone,
                   IsoDate(-rnd.Between(0, 3000)), Money(rnd.Between(10, 500) * 10000), rnd.Chance(20)});
  }

  QSqlQuery employee = Prepare(db, "INSERT INTO employees VALUES (?,?,?,?,?,?,?,?)");
  for (int id = 1; id <= employees; ++id) {
    QString first = rnd.Pick(kFirstNames), last = rnd.Pick(kLastNames), title = rnd.Pick(kTitles);
    const int languages = rnd.Between(1, 4);
    const QString country = rnd.Pick(kCities).Country;
    QString notes = QString("%1 joined as %2.\n%3. Region: %4.")
                        .arg(first, title.toLower(),
                             languages == 1 ? QString("Speaks one language")
                                            : QString("Speaks %1 languages").arg(languages),
                             country);
    // Salary moves in steps of 10.00 from 32000.00 to 98000.00. The photo is a PNG from
    // DrawPortrait, seeded by the next random value.
    Run(employee, {id, first, last, title, IsoDate(-rnd.Between(200, 5000)), Money(rnd.Between(3200, 9800) * 1000),
                   DrawPortrait(rnd.Next()), notes});
  }

  QSqlQuery part = Prepare(db, "INSERT INTO parts VALUES (?,?,?,?,?,?)");
  // List prices in cents, indexed by part id; slot 0 stays unused. The order items read from this
  // later.
  std::vector<int> prices(parts + 1);
  for (int id = 1; id <= parts; ++id) {
    // Kinds repeat every six ids: id 1 is Regulators, and id 7 is Regulators again.
    const PartKind& kind = kPartKinds[(id - 1) % std::size(kPartKinds)];
    // Whole prices minus one cent: if Between gives 130, then 13000 - 1 = 12999 cents.
    const int price = rnd.Between(kind.LowPrice, kind.HighPrice) * 100 - 1;  // 129.99
    prices[id] = price;
    // The letter marks each run of six ids: ids 1-6 get A, 7-12 get B, and 55-60 get J.
    QString name = QString("%1 %2").arg(kind.Names[rnd.Next() % 4]).arg(QChar('A' + (id - 1) / 6 % 10));
    // Cost is 45 to 70 percent of the price, by integer division: 12999 * 50 / 100 = 6499, written
    // as 64.99.
    Run(part, {id, name, kind.Category, Money(price), Money(price * rnd.Between(45, 70) / 100), rnd.Between(0, 400)});
  }

  QSqlQuery order = Prepare(db, "INSERT INTO orders VALUES (?,?,?,?,?,?,?,?)");
  QSqlQuery item = Prepare(db, "INSERT INTO order_items VALUES (?,?,?,?,?,?)");
  for (int id = 1; id <= orders; ++id) {
    const int day = rnd.Between(0, 1094);  // three years of orders
    const int items = rnd.Between(1, 6);
    int64_t total = 0;
    for (int n = 1; n <= items; ++n) {
      const int partId = rnd.Between(1, parts);
      const int quantity = rnd.Between(1, 12);
      // One item in four gets a 5, 10, 15 or 20 percent discount: if Between gives 3, then 3 * 5 /
      // 100.0 = 0.15.
      const double discount = rnd.Chance(25) ? rnd.Between(1, 4) * 5 / 100.0 : 0.0;
      // Each line is rounded to the nearest cent before it is added: 12999 × 3 × 0.85 = 33147.45,
      // and adding 0.5 then truncating gives 33147.
      total += static_cast<int64_t>(prices[partId] * quantity * (1 - discount) + 0.5);
      Run(item, {id, n, partId, quantity, Money(prices[partId]), discount});
    }
    // Orders before day 1080 are always shipped; those in the last 15 days ship with a 30 percent
    // chance. An unshipped order gets a null ship date and is never paid.
    const bool shipped = day < 1080 || rnd.Chance(30);
    // Customer and employee ids are drawn from the ranges already inserted, so every reference
    // names an existing row.
    Run(order, {id, rnd.Between(1, customers), rnd.Between(1, employees), IsoDate(day),
                shipped ? QVariant(IsoDate(day + rnd.Between(1, 14))) : QVariant(QMetaType(QMetaType::QString)),
                rnd.Pick(kShipVia), shipped && rnd.Chance(85), Money(static_cast<int>(total))});
  }
}

}  // namespace

void WriteDemoDatabase(const DemoOptions& options) {
  // A scale below 1 is refused before any file is touched.
  if (options.Scale < 1) throw std::runtime_error("demodb: the scale must be at least 1");
  const QString target = QString::fromStdString(options.Output);
  const QString temporary = target + ".part";
  // A .part file left by an earlier run is deleted so the new database starts empty.
  QFile::remove(temporary);
  {
    // This scope ends the QSqlDatabase object before removeDatabase, which Qt needs so that no
    // handle still uses the connection.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "demodb");
    db.setDatabaseName(temporary);
    if (!db.open()) throw std::runtime_error("demodb: cannot create " + temporary.toStdString());
    try {
      // Journaling and syncing are off for speed; a crash can then spoil only the .part file,
      // which is renamed only after a successful commit.
      Exec(db, "PRAGMA journal_mode = OFF");
      Exec(db, "PRAGMA synchronous = OFF");
      db.transaction();
      CreateTables(db);
      FillTables(db, options.Scale);
      if (!db.commit()) throw std::runtime_error("demodb: " + db.lastError().text().toStdString());
    } catch (...) {
      db.close();
      QFile::remove(temporary);
      throw;
    }
    db.close();
  }
  QSqlDatabase::removeDatabase("demodb");
  // QFile::rename does not overwrite an existing file, so the old target is removed first.
  QFile::remove(target);
  if (!QFile::rename(temporary, target)) throw std::runtime_error("demodb: cannot write " + options.Output);
}
