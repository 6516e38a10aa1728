#pragma once
// korvel gate set-password [DIR]: gives the launch gate a new password. The password is read from
// standard input (one line; not echoed on a terminal) and only its salted hash is written, into
// DIR/gate.json (the content folder by default).
int RunGateTool(int argc, char** argv);
