/*
 * Constant data for the editor: three lower-case, blank-separated keyword lists and a table giving
 * the foreground colour for each style number. The table's labels place keyword sets 0 to 3 at
 * styles 3, 10, 11 and 12, and all four are blue. Nothing here reads the lists or the table.
 */
#include "RobotKeywords.h"

// Each entry is a run of non-blank characters, including ones with '#', '$', '.' or '/', such as
// mm/s, point/x and w.inching. Each literal but the last ends with a blank, so joined words never
// fuse.
const char* const RobotKeywordList =
    "#dest #ppoint $cha $encode $decode $left $mid $right $replace $space abs accel "
    "accuracy adp adpclrtbl adpset adptable and any arc avc avcbase avcbias avcgain "
    "avcmon avcset band base bead bead2 bead3 bead4 beadvol beadvol2 beadvol3 beadvol4 "
    "bits break call case clamp cos cvdelay cvdirect cvencsign cvfls2 cvfmax cvfnonpitch "
    "cvfph2 cvgain cvmaxspeed cvpitch cvreset cvscale cvset cvsmax cvspeed cvxysign "
    "dbclear dbcreate dbfree dbname dbuse dbwrite decel decompose delay delpass dest dext "
    "distance dlysig dslopegain dx dy dz extcall false flowrate frame get1wcon get2wcon "
    "getpass getwaux getwpos goto gunoff gunon gunpurge gunpurge2 gunpurge3 gunpurge4 "
    "habead habias hacal haend hagain halenbead halenend halt hamon here hold ifpwprint "
    "ignore ihabe ilcam ilsen ilxac input instr inspass int kill larea lcam len lgain "
    "lgap ljt lmism lsen lt ltbias ltblset ltcalib ltcylog lte ltecnt lthere ltlog ltmon "
    "lts ltscnt ltsdir ltspoint lxac mbreak mc mm/s not null of off ogset on one oni or "
    "outda outspeed outspeed2 outspeed3 outspeed4 pause pcabort pccontinue pcend "
    "pcexecute pckill pcscan pcstatus po/oat point point/10 point/1 point/12 point/7 "
    "point/8 point/9 point/ext point/x point/y point/z print prime protocol protreset "
    "pulse qbead qbead2 qbead3 qbead4 random receive relax reset return returne rhabe "
    "rlcam rlsen rlxac rtbias rtcmdi rtcont rtcyclog rtgain rtgetnum rthere rtlog "
    "rtlogarea rtmon rtpm rtwgetnum rtwhere rxac saout save/arc scall scnt send setadptbl "
    "setio setlinear setlinear2 setlinear3 setlinear4 setlinsrv setlinsrv2 setlinsrv3 "
    "setlinsrv4 setoutda setoutsig setoutsig2 setoutsig3 setoutsig4 setoutspeed "
    "setoutspeed2 setoutspeed3 setoutspeed4 setpass setsio shift sig signal sin sout "
    "speed spinacc spinangreset spinangset spinbrake spinbreak spindec spinhereoff "
    "spinhereon spinmove spinreset spinspeed spinstop sqrt ssensing ssensptn stable step "
    "stim stop stwc stwe swait sxac taskno termoff termon then till timer to tool tradd "
    "trans true twait type until uslopegain val value w.inching w.retract w1set w2set "
    "wait weight where wlist wvdir wvlist wvptnset wvsdir xac xmove xmwire zreceve zsend "
    "for if ifelse elseif do while then else end case value scase svalue";

// Motion command words, in the same lower-case, blank-separated form as the list above.
const char* const MotionKeywordList =
    "cvjmove cvlmove cvc1move cvc2move cvlappro cvldepart cvhmove c1move c2move c1wc c2wc "
    "c2we draw drive fc1move fc2move flappro flin flmove fjappro fjmove fhere ftool home "
    "hmove jappro joint jws jdepart jmove lappro ldepart linear lmove lwc lwe lws tdraw";

// Operators are blank-separated, and multi-character ones such as <= and <> appear whole.
const char* const OperatorKeywordList = "+ - * / == <> != <= >=";

namespace
{
// Declared constexpr, so the table below is filled from constants.
constexpr RgbColour kBlack{0, 0, 0};
constexpr RgbColour kForestGreen{35, 142, 35};
constexpr RgbColour kRed{255, 0, 0};
constexpr RgbColour kBlue{0, 0, 255};
constexpr RgbColour kGrey{128, 128, 128};
}

// Entry n is the foreground of style n, as the trailing labels give it; comments and operators
// share forest green, numbers and styles 13 and 15 are red, strings are grey, and entries 13 to 18
// carry no label.
const RgbColour RobotStyleForeground[kRobotStyleCount] = {
    kBlack,        // 0 default
    kForestGreen,  // 1 comment
    kRed,          // 2 number
    kBlue,         // 3 keyword (set 0)
    kGrey,         // 4 string
    kBlack,        // 5 preprocessor line
    kForestGreen,  // 6 operator
    kBlack,        // 7 identifier
    kBlack,        // 8 date
    kBlack,        // 9 unterminated string or date
    kBlue,         // 10 keyword (set 1)
    kBlue,         // 11 keyword (set 2)
    kBlue,         // 12 keyword (set 3)
    kRed,          // 13
    kBlack,        // 14
    kRed,          // 15
    kBlack,        // 16
    kBlack,        // 17
    kBlack,        // 18
};
