/*
 * Program entry point; all start-up is handed to QuorvelMain.
 */
#include "ui/quorvel_app.h"

int main(int argc, char** argv) { return quorvel::QuorvelMain(argc, argv); }
