# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright the Tallowby authors
#
# Sets tallowby_record to the record of the user running an install or the
# uninstall target: TALLOWBY_INSTALL_RECORD_DIR/install_manifest_tallowby-UID.txt,
# UID the user's number. An install with sudo and one into the user's home
# keep a record each, so neither overwrites nor removes the other's.
execute_process(COMMAND id -u OUTPUT_VARIABLE tallowby_uid OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE tallowby_uid_result ERROR_QUIET)
if(NOT tallowby_uid_result EQUAL 0 OR NOT tallowby_uid MATCHES "^[0-9]+$")
  set(tallowby_uid "user")
endif()
set(tallowby_record "${TALLOWBY_INSTALL_RECORD_DIR}/install_manifest_tallowby-${tallowby_uid}.txt")
