# Packs DIST into OUT with the bundle packer, or writes an empty table when DIST is not built yet.
if(IS_DIRECTORY "${DIST}")
  execute_process(COMMAND node "${PACKER}" "${DIST}" "${OUT}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "packing ${DIST} failed")
  endif()
else()
  execute_process(COMMAND node -e
    "require('fs').writeFileSync(process.argv[1], Buffer.from([...Buffer.from('TWBUNDLE'), 0, 0, 0, 0]))"
    "${OUT}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "writing an empty bundle failed")
  endif()
endif()
