// What the report says of logs, as sessions leave them and as nobody should.

#include "zelnor/report/log_report.h"

#include "zelnor/platform/failure.h"
#include "zelnor/platform/files.h"
#include "zelnor/report/style_sheet.h"

#include <set>

#include "logs.h"
#include "support/shell.h"
#include "support/temporary_folder.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace zelnor;
using namespace zelnor::report;
using namespace zelnor::test;
using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

namespace {

class LogReport : public testing::Test {
 protected:
  LogReport() {
    SetProgramFolder(folder_.Path());
    host_->now = Date::FromParts(2017, 4, 5).WithTimeOf(Date::FromTime(10, 11, 12));
    session_ = std::make_unique<Session>(*host_);
  }
  ~LogReport() override {
    session_->log.DontSaveLog(true);
    session_.reset();
    SetProgramFolder("");
  }

  LogFacts Facts() { return FactsOfLog(session_->Document()); }
  String Html(Order order = Order::kOfTheLog) { return LogAsHtml(session_->Document(), order); }

  /// The page as a document, by another program's reading of HTML.
  XmlNode Page(Order order = Order::kOfTheLog) {
    folder_.Put("page.html", Html(order));
    const String xml =
        OutputOf("xmllint --html --xmlout --nonet --nodefdtd '" + folder_.At("page.html") + "' 2>/dev/null");
    EXPECT_TRUE(page_.LoadXML(xml)) << page_.ParseError().reason;
    return page_.DocumentElement();
  }

  /// The texts of the nodes.
  static std::vector<String> Texts(const XmlNode& page, std::string_view xpath) {
    std::vector<String> texts;
    for (const XmlNode& node : page.SelectNodes(xpath)) texts.push_back(node.Text());
    return texts;
  }

  /// Adds an error of a validator's to the log.
  void Found(const String& error) { session_->log.AddFileValidationErrors(Root("<E>" + error + "</E>")); }

  TemporaryFolder folder_;
  WithRecordingHost host_;
  std::unique_ptr<Session> session_;
  XmlDocument page_;
};

}  // namespace

// ---- the outcome

TEST_F(LogReport, ANewLogHasDoneNothing) {
  EXPECT_EQ(Facts().outcome, "none");
  EXPECT_EQ(Facts().headline, "Nothing was sent or saved");
}

TEST_F(LogReport, AnAcceptedSubmission) {
  session_->WasAccepted();
  const LogFacts facts = Facts();
  EXPECT_EQ(facts.outcome, "accepted");
  EXPECT_EQ(facts.headline, "HMRC has accepted the Full Payment Submission");
  EXPECT_EQ(facts.company, "Harbour Lights & Sons <Ltd>");
  EXPECT_EQ(facts.op, "M. Reed");
  EXPECT_EQ(facts.type, "Full Payment Submission");
  EXPECT_EQ(facts.mode, "Live");
  EXPECT_FALSE(facts.test);
  EXPECT_EQ(facts.year, "2017");
  EXPECT_EQ(facts.periods, "Month 1, Week 4");
  EXPECT_EQ(facts.correlation_id, kCorrelationId);
  EXPECT_EQ(facts.base64, kBase64Mark);
  EXPECT_EQ(facts.base32, kBase32Mark);
  EXPECT_EQ(facts.began, "2017-04-05T10:11:12");
  EXPECT_EQ(facts.took, "15 s");
  EXPECT_THAT(facts.findings, IsEmpty());
}

TEST_F(LogReport, TheReceiptsMarkIsComparedWithTheLogs) {
  session_->WasAccepted();
  EXPECT_EQ(Facts().receipt, "same");
  EXPECT_THAT(Html(), HasSubstr("bears the same mark"));
}

TEST_F(LogReport, AReceiptWithAnotherMarkIsTold) {
  session_->WasAccepted("AAAALk9peG/Nldf6ej7ppUuC6Oc=");
  EXPECT_EQ(Facts().receipt, "other");
  EXPECT_THAT(Html(), HasSubstr("bears another mark"));
}

TEST_F(LogReport, TheDocumentTellsWhatTheLogDoesNot) {
  const XmlDocument log;
  ASSERT_TRUE(log.LoadXML("<Log Company=\"Unspecified\"><Submission>" + Request() + "</Submission></Log>"));
  EXPECT_EQ(FactsOfLog(log).company, "");
  EXPECT_EQ(FactsOfLog(log).paye_ref, "123/AB456");
  EXPECT_EQ(FactsOfLog(log).year, "16-17");
}

TEST_F(LogReport, AGatewayOnThisMachineIsNotHmrc) {
  session_->WasAccepted();
  const String accepted = session_->Document().DocumentElement().Xml();
  for (const char* address : {"http://127.0.0.1:4711", "http://[::1]:4711", "https://localhost:4711"}) {
    const XmlDocument log;
    ASSERT_TRUE(log.LoadXML(Replace(accepted, "https://transaction-engine.tax.service.gov.uk", address)));
    const LogFacts facts = FactsOfLog(log);
    EXPECT_EQ(facts.headline, "A gateway on this machine has accepted the Full Payment Submission")
        << address;
    EXPECT_EQ(facts.advice, "This was a rehearsal: nothing reached HMRC.");
  }
}

TEST_F(LogReport, ARehearsalNamesNobodyElseAsTheReceiver) {
  const auto rehearsal = [&] {
    String log = session_->Document().DocumentElement().Xml();
    for (const char* path : {"submission", "poll"})
      log = Replace(log, String("Url=\"https://transaction-engine.tax.service.gov.uk/") + path,
                    String("Url=\"http://127.0.0.1:4711/") + path);
    return log;
  };
  const auto read = [](const String& text) {
    const XmlDocument log;
    EXPECT_TRUE(log.LoadXML(text));
    return log;
  };
  session_->WasAccepted();
  XmlDocument log = read(rehearsal());
  EXPECT_TRUE(FactsOfLog(log).local);
  EXPECT_FALSE(Facts().local);
  for (const String& told : {FactsAsText(FactsOfLog(log)), LogAsHtml(log)}) {
    EXPECT_THAT(told, HasSubstr("Sent the Full Payment Submission to the gateway on this machine"));
    EXPECT_THAT(told, HasSubstr("he gateway on this machine has accepted it"));
    for (const char* word :
         {"to HMRC", "HMRC has", "From HMRC", "To HMRC", "HMRC\u2019s receipt", "HMRC's receipt"})
      EXPECT_THAT(told, Not(HasSubstr(word)));
  }
  session_->WasRefused(2);
  log = read(rehearsal());
  for (const String& told : {FactsAsText(FactsOfLog(log)), LogAsHtml(log)}) {
    for (const char* word : {"HMRC has", "What HMRC found", "Errors from HMRC"})
      EXPECT_THAT(told, Not(HasSubstr(word)));
  }
}

TEST_F(LogReport, OneMessageToAnotherMachineMakesItNoRehearsal) {
  session_->WasAccepted();
  const String accepted = session_->Document().DocumentElement().Xml();
  const String all = "https://transaction-engine.tax.service.gov.uk/submission";
  for (const char* address :
       {"http://127.0.0.1:4711/submission", "http://127.0.0.1.example.org/submission",
        "http://127.0.0.1:80@example.org/submission", "http://localhost.example.org/"}) {
    const XmlDocument log;
    ASSERT_TRUE(log.LoadXML(Replace(accepted, all, address)));
    EXPECT_FALSE(FactsOfLog(log).local) << "polled elsewhere, or " << address;
  }
  for (const char* address : {"http://127.0.0.1.example.org/x", "http://127.0.0.1:80@example.org/x",
                              "http://localhost.example.org/", "http://example.org?http://localhost/",
                              "http://[::1].example.org/", "http://127.0.0.1.2/"}) {
    const XmlDocument log;
    ASSERT_TRUE(log.LoadXML(Replace(Replace(accepted, all, address),
                                    "https://transaction-engine.tax.service.gov.uk/poll", address)));
    EXPECT_FALSE(FactsOfLog(log).local) << address;
  }
  for (const char* address :
       {"http://127.0.0.1/x", "https://LOCALHOST:1/", "http://[::1]", "http://127.1.2.3?x"}) {
    const XmlDocument log;
    ASSERT_TRUE(log.LoadXML(Replace(Replace(accepted, all, address),
                                    "https://transaction-engine.tax.service.gov.uk/poll", address)));
    EXPECT_TRUE(FactsOfLog(log).local) << address;
  }
}

TEST_F(LogReport, ATestIsNoSubmission) {
  session_->WasAccepted();
  session_->log.SetSubmissionMode(RTI_SEND_MODE::Test);
  const LogFacts facts = Facts();
  EXPECT_TRUE(facts.test);
  EXPECT_EQ(facts.headline, "HMRC\u2019s test service has accepted the Full Payment Submission");
  EXPECT_THAT(facts.advice, HasSubstr("does not count it"));
}

TEST_F(LogReport, ASubmissionThatHmrcHasNotAnswered) {
  session_->Sent().Say("Submission result: Pending");
  EXPECT_EQ(Facts().outcome, "pending");
  EXPECT_THAT(Facts().advice, StartsWith("Do not send it again."));
}

TEST_F(LogReport, ASubmissionThatHmrcRefused) {
  session_->WasRefused(20);
  const LogFacts facts = Facts();
  EXPECT_EQ(facts.outcome, "refused");
  EXPECT_THAT(facts.advice, HasSubstr("Put right the 20 errors below"));
  ASSERT_THAT(facts.findings, SizeIs(20));
  EXPECT_THAT(facts.findings, Each(Field(&Finding::from_hmrc, true)));
  EXPECT_EQ(facts.findings[0].employee, "The submission as a whole");
  EXPECT_EQ(facts.findings[0].field, "AORef");
  EXPECT_EQ(facts.findings[1].employee, "Marsh, Cy (employee 3)");
  EXPECT_EQ(facts.findings[1].field, "Tax Deducted Or Refunded");
  EXPECT_EQ(facts.findings[1].code, "7801");
  EXPECT_EQ(facts.findings[3].employee, "O'Hare <b>, Bo Lee (employee 2)");
}

TEST_F(LogReport, AnErrorOfTheWholeHasNoField) {
  session_->In(
      Envelope(Details("error", "submit"), "",
               "<GovTalkErrors><Error><Number>1001</Number><Text>t</Text><Location>/hd:GovTalkMessage[1]"
               "</Location></Error></GovTalkErrors>",
               ""),
      1);
  EXPECT_EQ(Facts().findings.front().field, "");
  EXPECT_EQ(Facts().findings.front().employee, "The submission as a whole");
}

TEST_F(LogReport, OneErrorIsCalledOne) {
  session_->WasRefused(1);
  EXPECT_THAT(Facts().advice, HasSubstr("Put right the error below"));
}

TEST_F(LogReport, AnEmployeeOutsideTheDocumentIsCalledByNumber) {
  session_->WasRefused(3);
  session_->log.AddSubmission(nullptr);
  EXPECT_EQ(Facts().findings[1].employee, "Employee 3");
}

TEST_F(LogReport, TheGatewaysNumbersAreExplained) {
  session_->Checked().Made(Request()).Out(Request()).In(GatewayRefusal("1046", "Authentication Failure."), 1);
  const LogFacts facts = Facts();
  EXPECT_EQ(facts.outcome, "refused");
  ASSERT_THAT(facts.findings, SizeIs(1));
  EXPECT_EQ(facts.findings[0].code, "1046");
  EXPECT_THAT(facts.findings[0].text,
              AllOf(StartsWith("Authentication Failure. The user ID"), HasSubstr("user ID or the password")));
}

TEST_F(LogReport, ASubmissionThatTheCheckRefused) {
  session_->BrokeRules();
  const LogFacts facts = Facts();
  EXPECT_EQ(facts.outcome, "invalid");
  EXPECT_EQ(facts.headline, "The check found errors; nothing was sent");
  ASSERT_THAT(facts.findings, SizeIs(5)) << "inner ones count";
  EXPECT_THAT(facts.findings, Each(Field(&Finding::from_hmrc, false)));
  EXPECT_EQ(facts.findings[0].employee, "The submission as a whole");
  EXPECT_EQ(facts.findings[1].employee, "Quince, A (Qu)");
  EXPECT_EQ(facts.findings[1].severity, "Warning");
  EXPECT_EQ(facts.findings[1].value, "ZZ9 9Z");
  EXPECT_EQ(facts.findings[3].code, "E4.1.2");
}

TEST_F(LogReport, AFailedConnection) {
  session_->FoundNoConnection();
  EXPECT_EQ(Facts().outcome, "connection");
  EXPECT_THAT(Facts().advice, HasSubstr("Nothing is known to have arrived"));
  EXPECT_THAT(Facts().findings, IsEmpty()) << "HMRC has found nothing";
  EXPECT_THAT(Html(), AllOf(HasSubstr("Error -9999: Unable to communicate"), HasSubstr("No answer"),
                            Not(HasSubstr("From HMRC"))));
}

TEST_F(LogReport, AConnectionLostAfterTheAcknowledgement) {
  session_->Sent().Say("Submission result: Connection Failed");
  EXPECT_EQ(Facts().outcome, "connection");
  EXPECT_THAT(Facts().advice, HasSubstr("Do not send it again"));
}

TEST_F(LogReport, AConnectionThatFailedAfterSendingLeavesADoubt) {
  session_->Checked().Out(Request()).Say("Submission result: Connection Failed");
  EXPECT_THAT(Facts().advice, HasSubstr("find out whether HMRC has it"));
}

TEST_F(LogReport, ASendThatBrokeOffBeforeItsAnswerMayHaveArrived) {
  session_->Say("Validation completed at 10:11:12").Marked().Made(Request());
  EXPECT_EQ(Facts().outcome, "checked");
  session_->Say("Submitting document to Government Gateway at 05/04/2017 10:11:14", 2);
  session_->Say("Attempting to send... attempt 1 of 3");
  const LogFacts facts = Facts();
  EXPECT_EQ(facts.outcome, "unanswered");
  EXPECT_EQ(facts.headline, "The Full Payment Submission may have been sent: no answer is recorded");
  EXPECT_THAT(facts.advice,
              AllOf(HasSubstr("handed to the gateway at 10:11:14 on 5 April 2017, and no answer is recorded"),
                    HasSubstr("HMRC may have it. Do not send it again before you have asked HMRC")));
  EXPECT_THAT(Html(), AllOf(HasSubstr(facts.headline), Not(HasSubstr("Nothing was exchanged"))));
}

TEST_F(LogReport, AnAnswerOrAnEndDecidesOverTheHandingOver) {
  const String handed = "Submitting document to Government Gateway at 05/04/2017 10:11:14";
  session_->Checked().Marked().Made(Request()).Say(handed).Out(Request());
  EXPECT_EQ(Facts().outcome, "unanswered");
  session_->In(GatewayRefusal("1046", "Authentication Failure."), 1);
  EXPECT_EQ(Facts().outcome, "refused");
  session_->Say(handed);
  EXPECT_EQ(Facts().outcome, "unanswered") << "a second send in the same session";
  session_->Say("Submission result: Send Failed");
  EXPECT_EQ(Facts().outcome, "refused");
  session_->Say(handed).Say("Send cancelled by user at 10:11:15");
  EXPECT_NE(Facts().outcome, "unanswered");
}

TEST_F(LogReport, AConnectionThatFailedAfterTheHandingOverLeavesADoubt) {
  session_->Say("Submitting document to Government Gateway at 05/04/2017 10:11:14");
  session_->FoundNoConnection();
  EXPECT_EQ(Facts().outcome, "connection");
  EXPECT_THAT(Facts().advice,
              AllOf(HasSubstr("then send it again"), HasSubstr("if the connection stood at 10:11:12"),
                    HasSubstr("HMRC may have it"), HasSubstr("look into your PAYE Online account first")));
}

TEST_F(LogReport, AFaultOfHmrcsIsNotForThePersonToPutRight) {
  session_->Checked().Out(Request()).In(GatewayRefusal("3000", "Failed."), 1);
  EXPECT_EQ(Facts().outcome, "refused");
  EXPECT_EQ(Facts().headline, "HMRC has answered with an error");
  EXPECT_THAT(Facts().advice, StartsWith("The fault need not lie"));
}

TEST_F(LogReport, NoInternetIsNoConnection) {
  session_->Say("Internet connection not detected, exiting process.");
  EXPECT_EQ(Facts().outcome, "connection");
}

TEST_F(LogReport, ACancelledSend) {
  session_->Say("User cancelled during Validation process.");
  EXPECT_EQ(Facts().outcome, "cancelled");
  EXPECT_EQ(Facts().advice, "Nothing was sent. Send it again when you are ready.");
}

TEST_F(LogReport, ACopyThatFailedDoesNotHideThatHmrcAccepted) {
  session_->WasAccepted().Say("An error occurred while attempting to send the submission: Disk full.");
  EXPECT_EQ(Facts().outcome, "error");
  EXPECT_THAT(Facts().headline, StartsWith("HMRC has accepted"));
  EXPECT_THAT(Facts().advice, AllOf(HasSubstr("Disk full"), HasSubstr("Do not send it again")));
}

TEST_F(LogReport, ASavedDocumentBearsItsMarkInBothForms) {
  session_->Checked().Made(Request()).Say("Submission saved to file /tmp/x.xml");
  const LogFacts facts = Facts();
  EXPECT_EQ(facts.outcome, "saved");
  EXPECT_EQ(facts.advice, "The check found no errors.");
  EXPECT_EQ(facts.base64, kBase64Mark);
  EXPECT_EQ(facts.base32, kBase32Mark);
}

TEST_F(LogReport, ADocumentSavedWithErrors) {
  session_->BrokeRules()
      .Say("Beginning validation...")
      .Say("Validation failed.")
      .Say("Submission saved to file /tmp/x.xml");
  EXPECT_EQ(Facts().outcome, "saved-invalid");
}

TEST_F(LogReport, ADocumentSavedUnchecked) {
  session_->Say("Validation is disabled. Commencing build...").Say("Submission saved to file /tmp/x.xml");
  EXPECT_EQ(Facts().outcome, "saved");
  EXPECT_EQ(Facts().advice, "It was not checked for errors.");
}

TEST_F(LogReport, ErrorsOfAnEarlierCheckAreToldApart) {
  session_->BrokeRules();
  EXPECT_THAT(Html(), Not(HasSubstr("found earlier in the same session")));
  session_->WasAccepted();
  EXPECT_EQ(Facts().outcome, "accepted");
  EXPECT_THAT(Html(), HasSubstr("found earlier in the same session"));
}

TEST_F(LogReport, TheAnswerToTheClosingRequestIsNotTheOutcome) {
  session_->Sent().Polled(Refused(2)).In(Envelope(Details("response", "delete"), "", "", ""), 1);
  EXPECT_EQ(Facts().outcome, "refused");
}

TEST_F(LogReport, APollIsJudgedByItsAnswer) {
  session_->log.SetSubmissionType(eRTISUBMISSIONTYPE::IsPollDoc);
  session_->Made(Poll()).Polled(Accepted());
  EXPECT_EQ(Facts().outcome, "accepted");
  EXPECT_EQ(Facts().headline, "HMRC has accepted the submission");
}

// ---- times and messages

TEST_F(LogReport, StepsHaveTheTimeSinceTheStepBefore) {
  session_->Say("one", 75).Say("two", 3);
  const LogFacts facts = Facts();
  ASSERT_THAT(facts.steps, SizeIs(3));
  EXPECT_EQ(facts.steps[1].seconds, 75);
  EXPECT_EQ(facts.steps[2].seconds, 3);
  EXPECT_EQ(facts.took, "1 min 18 s");
  EXPECT_THAT(Html(), HasSubstr(">1 min 15 s<"));
}

TEST_F(LogReport, ASessionMayRunOverMidnight) {
  host_->now = Date::FromParts(2017, 4, 5).WithTimeOf(Date::FromTime(23, 59, 50));
  session_->Say("before").Say("after", 15);
  EXPECT_EQ(Facts().steps.back().seconds, 15);
  EXPECT_THAT(Texts(Page(), "//table[@class='timeline']//th[@colspan]"), ElementsAre("6 April 2017"));
}

TEST_F(LogReport, AClockThatWasSetBackGivesNoTime) {
  session_->Say("one", 10);
  session_->Say("two", -5);
  EXPECT_EQ(Facts().steps.back().seconds, 0);
}

TEST_F(LogReport, MessagesAreToldInWords) {
  session_->WasAccepted();
  std::vector<String> words;
  for (const Message& message : Facts().messages)
    words.push_back((message.to_hmrc ? "> " : "< ") + message.words);
  EXPECT_THAT(words, ElementsAre("> Sent the Full Payment Submission to HMRC",
                                 "< HMRC has received it; the answer is not ready, ask again in 10 s",
                                 "> Asked HMRC for its answer", "< HMRC has accepted it",
                                 "> Told HMRC that its answer has arrived, which closes the conversation"));
  EXPECT_EQ(Facts().messages[1].seconds, 2);
}

TEST_F(LogReport, AnAddressIsShownWithoutUserAndQuery) {
  session_->Out(Request(), "https://me:pass@word@gateway.test/submission?token=abc");
  EXPECT_THAT(Facts().messages[0].url, AllOf(HasSubstr("@gateway.test/submission"), Not(HasSubstr("pass")),
                                             Not(HasSubstr("word@")), Not(HasSubstr("token"))));
}

// ---- passwords

TEST_F(LogReport, NoFormShowsThePassword) {
  session_->WasAccepted();
  const LogFacts facts = Facts();
  for (const String& form : {Html(), FactsAsText(facts)}) {
    EXPECT_THAT(form, Not(HasSubstr("Tr0ub4dor")));
    EXPECT_THAT(form, Not(HasSubstr("horse")));
  }
  EXPECT_THAT(Html(), HasSubstr("ISV635")) << "the user's ID is no secret";
}

TEST_F(LogReport, ThePasswordIsHiddenInEveryPlaceOfTheCredentials) {
  session_->Out(
      "<GovTalkMessage><Header><IDAuthentication a=\"hush1\">hush2<!--hush3--><Value "
      "x=\"hush4\"><![CDATA[hush5]]></Value>"
      "<Value><Deep>hush6</Deep></Value><SenderID b=\"hush7\">me<Deep>hush8</Deep></SenderID><?hush "
      "hush9?></IDAuthentication>"
      "<idauthentication><value>hush10</value></idauthentication><Password>hush11</Password><X "
      "UserPassword=\"hush12\"/>"
      "<a:IDAuthentication "
      "xmlns:a=\"urn:a\"><a:Value>hush13</a:Value></a:IDAuthentication></Header></GovTalkMessage>");
  EXPECT_THAT(Html(), Not(HasSubstr("hush")));
}

TEST_F(LogReport, ThePasswordIsHiddenWhereverElseItStands) {
  session_->WasRefused(1);
  session_->Say("Signing in with " + String(kPasswordText) + " now, " + kPasswordText);
  session_->log.SetCompany(kPasswordText);
  Found(Error("File", "", "F1", "Password", "short", "Password is short.", "Critical"));
  Found(Error("File", "", "F2", "Other", kPassword, String("Not ") + kPassword, "Critical"));
  session_->Out("<GovTalkMessage><X y=\"" + String(kPassword) + "\">" + kPassword + "</X></GovTalkMessage>",
                String("http://h/") + kPasswordText);
  const String html = Html();
  EXPECT_THAT(html, Not(HasSubstr("Tr0ub4dor")));
  EXPECT_THAT(html, HasSubstr("Signing in with \u2022"));
  EXPECT_THAT(html, HasSubstr(" now, \u2022"));
  EXPECT_THAT(FactsAsText(Facts()), Not(HasSubstr("Tr0ub4dor")));
}

TEST_F(LogReport, AFieldCalledPasswordShowsNoValue) {
  Found(Error("File", "", "F1", "Password", "short", "x", "Critical"));
  EXPECT_THAT(Facts().findings[0].value, Not(HasSubstr("short")));
}

TEST_F(LogReport, AMessageWithinATextIsLeftOut) {
  session_->Say("Got <IDAuthentication><Value>hush1</Value></IDAuthentication>");
  session_->Say("Got &lt;Value&gt;hush2&lt;/Value&gt;");
  session_->Out(
      "<GovTalkMessage><!-- <idAuthentication>hush3 "
      "--><X>&lt;Value&gt;hush4&lt;/Value&gt;</X></GovTalkMessage>");
  EXPECT_THAT(Html(), Not(HasSubstr("hush")));
}

TEST_F(LogReport, AShortPasswordIsHiddenInItsPlaceAlone) {
  session_->Out(
      "<GovTalkMessage><IDAuthentication><Value>2017</Value></IDAuthentication><X>2017</X></GovTalkMessage>");
  EXPECT_THAT(Html(), AllOf(HasSubstr("&lt;X&gt;2017"), Not(HasSubstr("&lt;Value&gt;2017"))));
}

// ---- the page

TEST_F(LogReport, ThePageTakesNothingFromOutsideAndRunsNothing) {
  session_->WasRefused(20);
  session_->Say("<script>alert(1)</script><img src=x onerror=alert(2)>");
  const XmlNode page = Page();
  EXPECT_THAT(
      page.SelectNodes(
          "//script | //img | //link | //iframe | //object | //form | //@src | //@onerror | //@onclick"),
      IsEmpty());
  EXPECT_THAT(Texts(page, "//@href"), Each(StartsWith("#")));
  EXPECT_THAT(Texts(page, "//style"), Each(Not(AllOf(HasSubstr("url("), HasSubstr("@import")))));
  EXPECT_THAT(Html(), StartsWith("<!DOCTYPE html"));
}

TEST_F(LogReport, LinksWithinThePageLeadSomewhere) {
  session_->WasRefused(3);
  session_->BrokeRules();
  const XmlNode page = Page();
  const std::vector<String> targets = Texts(page, "//@id");
  for (const String& link : Texts(page, "//a/@href")) EXPECT_THAT(targets, Contains(link.substr(1)));
  for (const String& label : Texts(page, "//@aria-labelledby")) EXPECT_THAT(targets, Contains(label));
  EXPECT_EQ(std::set<String>(targets.begin(), targets.end()).size(), targets.size()) << "each id once";
}

TEST_F(LogReport, ThePageIsMadeForScreenReaders) {
  session_->WasRefused(3);
  const XmlNode page = Page();
  EXPECT_EQ(page.Attribute("lang"), "en-GB");
  for (const char* landmark : {"//header", "//main", "//nav", "//footer"})
    EXPECT_THAT(page.SelectNodes(landmark), SizeIs(1));
  EXPECT_THAT(page.SelectNodes("//h1"), SizeIs(1));
  EXPECT_THAT(page.SelectNodes(
                  "//th[not(@scope)] | //table[not(@aria-labelledby)] | //section[not(@aria-labelledby)]"),
              IsEmpty());
  EXPECT_THAT(Texts(page, "(//main//h2)[1]"), ElementsAre("HMRC has refused the Full Payment Submission"))
      << "outcome first";
}

TEST_F(LogReport, TheMarkStandsInGroupsOfFour) {
  session_->WasAccepted();
  EXPECT_THAT(Texts(Page(), "//p[@class='base32']/span"),
              ElementsAre("O5SD", "YLSP", "NF4G", "7TMV", "275H", "UPXJ", "UVFY", "F2HH"));
  EXPECT_EQ(InGroups(kBase32Mark), "O5SD YLSP NF4G 7TMV 275H UPXJ UVFY F2HH");
  EXPECT_EQ(InGroups(""), "");
}

TEST_F(LogReport, ErrorsAreGroupedByEmployee) {
  session_->WasRefused(20);
  EXPECT_THAT(Texts(Page(), "//section[h2/@id='hmrc']/h3"),
              ElementsAre("The submission as a whole", "Quince, Ada (employee 1)",
                          "O'Hare <b>, Bo Lee (employee 2)", "Marsh, Cy (employee 3)"));
  EXPECT_THAT(page_.SelectNodes("//section[h2/@id='hmrc']/table/tbody/tr"), SizeIs(20));
}

TEST_F(LogReport, ErrorsAreGroupedByFieldOnDemand) {
  session_->BrokeRules();
  const XmlNode page = Page(Order::kField);
  EXPECT_THAT(Texts(page, "//section[h2/@id='check']/h3"),
              ElementsAre("Accounts Office Reference", "Postcode", "Surname"));
  EXPECT_THAT(Texts(page, "//section[h2/@id='check']/details/summary"),
              ElementsAre("The same errors by employee", "The same errors by severity"));
  EXPECT_THAT(page.SelectNodes("//section[h2/@id='check']/details[1]//tbody/tr"), SizeIs(5));
}

TEST_F(LogReport, ErrorsAreGroupedBySeverityWorstFirst) {
  session_->BrokeRules();
  EXPECT_THAT(Texts(Page(Order::kSeverity), "//section[h2/@id='check']/h3"),
              ElementsAre("Critical", "Warning"));
  EXPECT_THAT(Texts(page_, "//p[@class='count']"), ElementsAre("4 critical, 1 warning"));
}

TEST_F(LogReport, TheLogMayNameTheOrder) {
  session_->BrokeRules();
  session_->log.ReportSortOrder("FieldName");
  EXPECT_THAT(Texts(Page(), "//section[h2/@id='check']/h3"),
              ElementsAre("Accounts Office Reference", "Postcode", "Surname"));
}

TEST_F(LogReport, WithinAnEmployeeTheWorstComesFirst) {
  session_->BrokeRules();
  EXPECT_THAT(Texts(Page(), "//section[h2/@id='check']/table[2]//td[@data-label='Severity']"),
              ElementsAre("Critical", "Critical", "Warning"));
}

TEST_F(LogReport, HmrcsListStandsForTheErrorThatAnnouncesIt) {
  session_->WasRefused(2);
  EXPECT_THAT(Texts(Page(), "//section[h2/@id='hmrc']//td[@data-label='Code']"), Not(Contains("3001")));
}

TEST_F(LogReport, ALongListOfEmployeesIsCut) {
  String employees;
  for (int i = 0; i < 60; ++i) employees += "<Employee><Name>N" + std::to_string(i) + "</Name></Employee>";
  session_->Out(
      Envelope(Details("request", "submit"), "", "", "<IRenvelope><F>" + employees + "</F></IRenvelope>"));
  EXPECT_THAT(Html(), AllOf(HasSubstr("N49"), Not(HasSubstr("N50")), HasSubstr("10 more employees")));
}

TEST_F(LogReport, ALongTextIsCut) {
  session_->Out(Envelope(Details("request", "submit"), "", "", "<Part>" + String(3000, 'A') + "</Part>"));
  EXPECT_THAT(Html(), AllOf(HasSubstr("(3,000 characters)"), Not(HasSubstr(String(300, 'A')))));
}

TEST_F(LogReport, AnEmptyOrStrangeLogStillMakesAPage) {
  for (const char* xml : {"<Log/>", "<Log><LogRecords><Timing>x</Timing></LogRecords></Log>",
                          "<Log><SendLog><FromGateway/><Other/></SendLog><LatestHMRCResponse><X/></"
                          "LatestHMRCResponse></Log>"}) {
    const XmlDocument log;
    ASSERT_TRUE(log.LoadXML(xml));
    EXPECT_THAT(LogAsHtml(log), HasSubstr("Nothing was sent or saved")) << xml;
    EXPECT_EQ(FactsOfLog(log).outcome, "none") << xml;
  }
}

TEST_F(LogReport, WhatHasNoEndIsBorne) {
  const auto many = [](const String& text) {
    String result;
    for (int i = 0; i < 5000; ++i) result += text;
    return result;
  };
  session_->Out(Request());
  session_->Say(many(kPasswordText));
  session_->log.SetIRMark(kBase64Mark, many("ABCD"));
  String deep = "x";
  for (int i = 0; i < 1500; ++i) deep = "<D>" + deep + "</D>";
  const String refusal = "<GovTalkErrors><Error><Number>1</Number><Text>t</Text><Location>" + many("/a:Ab") +
                         "</Location></Error></GovTalkErrors>";
  session_->In(Envelope(Details("error", "submit"), "", refusal, deep), 1);
  session_->Out(Request(), "http://" + many("u:p@") + "h/");
  EXPECT_THAT(Html(), AllOf(HasSubstr("<footer>"), Not(HasSubstr("Tr0ub4dor"))));
  EXPECT_EQ(Facts().outcome, "refused");
}

TEST_F(LogReport, TextsAreGroupedToo) {
  session_->BrokeRules();
  const String by_field = FactsAsText(Facts(), Order::kField);
  EXPECT_THAT(by_field, HasSubstr("  Surname\n    Critical E4.1.1, Quince, A (Qu): Surname holds"));
  EXPECT_THAT(by_field, HasSubstr("What the check before sending found (5)"));
  EXPECT_THAT(FactsAsText(Facts()),
              HasSubstr("  Marsh, C (Ma)\n    Critical E4.1.1, Surname: Surname must be given.\n"));
}

// ---- the style sheet

TEST(StyleSheet, CanReadNoFile) {
  const TemporaryFolder folder;
  const String other = folder.Put("other.xml", "<secret>hush</secret>");
  const XmlDocument document;
  ASSERT_TRUE(document.LoadXML("<a/>"));
  const String sheet =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template "
      "match=\"/\"><b><xsl:value-of select=\"document('" +
      other + "')\"/></b></xsl:template></xsl:stylesheet>";
  String result;
  try {
    result = DocumentOf(document, sheet, {}).Xml();
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.Number(), 440);
  }
  EXPECT_THAT(result, Not(HasSubstr("hush")));
}

TEST(StyleSheet, ParametersAreTexts) {
  const XmlDocument document;
  ASSERT_TRUE(document.LoadXML("<a/>"));
  const String sheet =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:param "
      "name=\"p\"/><xsl:template "
      "match=\"/\"><b><xsl:value-of select=\"$p\"/></b></xsl:template></xsl:stylesheet>";
  EXPECT_EQ(DocumentOf(document, sheet, {{"p", "it's \"/a\""}}).DocumentElement().Text(), "it's \"/a\"");
}

TEST(StyleSheet, WhatIsNoneIsRefused) {
  const XmlDocument document;
  ASSERT_TRUE(document.LoadXML("<a/>"));
  EXPECT_EQ(RaisedNumber([&] { HtmlOf(document, "<no", {}); }), 440);
}

TEST(StyleSheet, TheOneInTheProgramIsTheOneThatIsInstalled) {
  const XmlDocument file;
  ASSERT_TRUE(file.Load(ZELNOR_SOURCE_DIR "/log.xsl"));
  WithRecordingHost host;
  const XmlDocument log;
  ASSERT_TRUE(log.LoadXML("<Log/>"));
  EXPECT_EQ(LogAsHtml(log), HtmlOf(log, ReadFile(ZELNOR_SOURCE_DIR "/log.xsl"), {{"sort", ""}}));
}
