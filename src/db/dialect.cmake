# The Oracle dialect bridge: tokenizer, rewrite to PostgreSQL, translation cache; and karvo-sql,
# which shows a DBA what the bridge sends.
add_library(karvo_dialect STATIC
    ${CMAKE_CURRENT_LIST_DIR}/dialect.cpp ${CMAKE_CURRENT_LIST_DIR}/dialect.h
    ${CMAKE_CURRENT_LIST_DIR}/oracle_to_postgres.cpp ${CMAKE_CURRENT_LIST_DIR}/oracle_to_postgres.h
    ${CMAKE_CURRENT_LIST_DIR}/sql_tokenizer.cpp ${CMAKE_CURRENT_LIST_DIR}/sql_tokenizer.h
)
target_include_directories(karvo_dialect PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(karvo_dialect PUBLIC Qt6::Core)

add_executable(karvo-sql ${CMAKE_CURRENT_LIST_DIR}/tools/karvo_sql.cpp)
target_link_libraries(karvo-sql PRIVATE karvo_dialect)
install(TARGETS karvo-sql RUNTIME DESTINATION bin)
