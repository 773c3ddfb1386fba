// The expression builder: functions ask for each argument in a builder of
// their own, constants are quoted by type, the categories filter the
// library, and Undo walks back to the start.
#include <gtest/gtest.h>

#include "dialogs_test.h"
#include "expr/qrexprbuilder.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/combobox.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/listbox.h"
#include "toolkit/core/strings.h"

namespace kv::testing {
namespace {

// Queues modal steps for the outer expression builder and for the nested builders it opens,
// recording each nested builder's title in Titles in the order they are shown.
class ExprBuilderTest : public DialogTest {
protected:
  // A nested builder: records its title, sets its expression, closes with result.
  void Nested(const std::string& expression, int result) {
    // The values are captured by copy because the step runs later, inside ShowModal, after Nested
    // has returned.
    Host.Modal.push_back([this, expression, result](TCustomForm* form) {
      auto* builder = dynamic_cast<TQRExprBuilder*>(form);
      ASSERT_TRUE(builder);
      // The caption is read before the expression is set, so it records the title the builder
      // opened with.
      Titles.push_back(builder->CurrentExpr->Caption());
      builder->Element->SetCaption(expression);
      // The host returns this result from ShowModal; mrCancel lets a test cancel one argument.
      builder->SetModalResult(result);
    });
  }
  // The outer builder: the user's steps, then OK.
  void Outer(std::function<void(TQRExprBuilder*)> steps) {
    Host.Modal.push_back([steps](TCustomForm* form) {
      auto* builder = dynamic_cast<TQRExprBuilder*>(form);
      ASSERT_TRUE(builder);
      steps(builder);
      // OK is clicked after the user's steps, so GetExpression reports success.
      builder->OK->Click();
    });
  }
  static void ChooseFunction(TQRExprBuilder* b, const std::string& name) {
    b->AvailableFunc->SelectItem(b->AvailableFunc->Items()->IndexOf(name));
  }
  std::vector<std::string> Titles;
};

// COPY takes three arguments, and each one is asked in its own nested builder, titled with the
// text built so far and <Expr> where the argument goes.
TEST_F(ExprBuilderTest, FunctionArgumentsAreAskedOneByOneAndCancelAddsNothing) {
  std::string expression = "X = ";
  Outer([&](TQRExprBuilder* b) {
    EXPECT_EQ(b->CurrentExpr->Caption(), "Edit Groupbyexpression");
    ChooseFunction(b, "COPY");
    EXPECT_EQ(b->FunctionName->Caption(), "COPY(<X>, <St>,<Len>)");
    EXPECT_EQ(b->FunctionDescript->Caption(), "Returns a substring of string X");
    // Three nested steps are queued before the click because adding the function shows one builder
    // per argument, in order 'abc', 2, 1.
    Nested("'abc'", mrOk);
    Nested("2", mrOk);
    Nested("1", mrOk);
    b->AddFunction->Click();
    // A second COPY whose second argument is cancelled adds nothing.
    Nested("'x'", mrOk);
    // The cancelled second argument ends the function: the third argument is never asked and
    // nothing is added, so Titles gains only two entries.
    Nested("", mrCancel);
    b->AddFunction->Click();
  });
  // The start text "X = " gets the finished function appended.
  EXPECT_TRUE(GetExpression("Edit Groupbyexpression", expression, nullptr));
  EXPECT_EQ(expression, "X = COPY('abc', 2, 1)");
  EXPECT_EQ(Titles, (std::vector<std::string>{"COPY(<Expr>", "COPY('abc', <Expr>", "COPY('abc', 2, <Expr>",
                                               "COPY(<Expr>", "COPY('x', <Expr>"}));
}

TEST_F(ExprBuilderTest, ConstantsOperatorsCategoriesAndUndo) {
  std::string expression = "A";
  Outer([&](TQRExprBuilder* b) {
    b->aConstant->SetText("abc");
    b->ConstantType->SetItemIndex(b->ConstantType->Items()->IndexOf("String"));
    b->AddNumeric->Click();
    // A String constant is added quoted, and the constant field is emptied afterwards.
    EXPECT_EQ(b->Element->Caption(), "A'abc'");
    EXPECT_EQ(b->aConstant->Text(), "");
    dynamic_cast<TButton*>(b->FindComponent("PlusBtn"))->Click();
    b->ConstantType->SetItemIndex(b->ConstantType->Items()->IndexOf("Numeric"));
    b->aConstant->SetText("1.5");
    // Enter is char 13, passed by reference to the key handler, which adds the constant; as
    // Numeric it is added unquoted.
    char enter = 13;
    b->NumericConstantKeyPress(b->aConstant, enter);
    EXPECT_EQ(b->Element->Caption(), "A'abc' + 1.5");
    b->FunctionType->SelectItem(b->FunctionType->Items()->IndexOf("Database"));
    EXPECT_EQ(b->AvailableFunc->Items()->Count(), 0);
    EXPECT_EQ(b->FunctionName->Caption(), "");
    // The first category lists more than ten functions, while the Database category lists none.
    b->FunctionType->SelectItem(0);
    EXPECT_GT(b->AvailableFunc->Items()->Count(), 10);
    // Each Undo removes one addition, newest first: 1.5, then " + ", then 'abc'.
    for (const char* step : {"A'abc' + ", "A'abc'", "A"}) {
      EXPECT_TRUE(b->Undo->Enabled());
      b->Undo->Click();
      EXPECT_EQ(b->Element->Caption(), step);
    }
    EXPECT_FALSE(b->Undo->Enabled());
  });
  // OK returns the fully undone text, which is the starting "A".
  EXPECT_TRUE(GetExpression("", expression, nullptr));
  EXPECT_EQ(expression, "A");
}

TEST_F(ExprBuilderTest, CancelReportsFalseAndParenthesesNestAnExpression) {
  std::string expression = "SUM";
  // Outer is not used because this step ends with Cancel instead of OK; ParenBtn opens a nested
  // builder whose expression goes inside the parentheses.
  Host.Modal.push_back([&](TCustomForm* form) {
    auto* b = dynamic_cast<TQRExprBuilder*>(form);
    Nested("X + 1", mrOk);
    dynamic_cast<TButton*>(b->FindComponent("ParenBtn"))->Click();
    b->Cancel->Click();
  });
  // GetExpression reports false, while the string is expected to hold the parenthesised text.
  EXPECT_FALSE(GetExpression("", expression, nullptr));
  EXPECT_EQ(expression, "SUM(X + 1)");
  EXPECT_EQ(Titles, std::vector<std::string>{"SUM(<Expression>)"});
}

}  // namespace
}  // namespace kv::testing
